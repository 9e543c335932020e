#pragma once

#include "formdata/FormHeaderReader.h"
#include "target/output/OutputContext.h"

namespace redere6 {

// Begins the source file of the form-kind object whose header was read.
void ShowFormHeader(OutputContext& ctx, const FormHeader& header);

}  // namespace redere6
