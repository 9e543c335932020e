#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace redere6 {

// The reading state of the form object being decoded.
struct FormState {
    std::string CurrentFormName;
    std::uint32_t FormKind = 0;
    std::string FormName;  // the form record's Name
    int NestingDepth = 0;
    std::vector<std::string> NestingKinds = std::vector<std::string>(201);
};

}  // namespace redere6
