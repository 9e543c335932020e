#pragma once

#include <string>
#include <vector>

#include "formdata/FormHeaderReader.h"

namespace redere6 {

// The reading state of the form object being decoded.
struct FormState {
    std::string CurrentFormName;
    FormKind Kind = FormKind::Form;
    std::string FormName;  // the form record's Name
    // Where the form's property stream (or designer data) begins.
    FileOffset Body;
    int NestingDepth = 0;
    std::vector<std::string> NestingKinds = std::vector<std::string>(201);
};

}  // namespace redere6
