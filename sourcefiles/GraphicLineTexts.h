#pragma once

#include "target/output/EnumTexts.h"

namespace redere6 {

// The DrawMode and BorderStyle value texts the Shape and the Line share; their blanks differ
// from the form's.
extern const Enumeration kGraphicDrawMode;
extern const Enumeration kGraphicBorderStyle;

}  // namespace redere6
