#pragma once

#include "formdata/ControlKind.h"
#include "formdata/FormHeaderReader.h"
#include "idc/AnnotationTable.h"

namespace redere6 {

// The annotation table of a form kind or an intrinsic control kind; null for a kind whose data is
// not annotated property by property (a designer, an external control).
const AnnotationTable* AnnotationsOf(FormKind kind);
const AnnotationTable* AnnotationsOf(ControlKind kind);

}  // namespace redere6
