#pragma once

#include <cstdint>
#include <string_view>

#include "formdata/FormHeaderReader.h"
#include "formdata/PropertyRows.h"

namespace redere6 {

// What the kind byte of a form object selects.
struct FormKindInfo {
    FormKind Kind = FormKind::Form;
    std::string_view KindText;   // the control table's text: "Form", "MDIForm", ... "EXTLIB"
    std::string_view ShownText;  // "SDI", "MDI", "UC", "PP", "DOB", "LIB": the name line and caption
    RowTable Rows;               // empty for a designer, whose data is passed over
};

// The form kind of a kind byte, or null for a byte of no form kind.
const FormKindInfo* FormKindOf(std::uint8_t kind);

}  // namespace redere6
