#pragma once

#include <cstdint>
#include <string>

#include "target/model/Layouts.h"
#include "target/model/Offsets.h"
#include "target/model/RunError.h"
#include "target/model/TargetView.h"

namespace redere6 {

// The kinds of form-kind object a form-data block holds, by the byte after its name.
enum class FormKind : std::uint8_t {
    Form = 13,
    MdiForm = 20,
    UserControl = 40,
    PropertyPage = 41,
    UserDocument = 42,
    Designer = 255,
};

struct FormHeader {
    std::string Name;
    FormKind Kind = FormKind::Form;  // the kind byte as read, also when it is of no form kind
    // A designer's class name, which chooses its class identifier.
    std::string DesignerClass;
    // Past the kind byte: the object's property stream, or the designer data. Where the name or
    // the kind byte ran out of the file, the place the reads stopped.
    FileOffset Body;
};

// Reads the header of the form-data block at `block`: InternalFileError when it runs out of the
// file, UnknownFormType for a kind byte of no form kind (the name is read then).
[[nodiscard]] RunError ReadFormHeader(const TargetView& file, FileOffset block, FormHeader& header);

}  // namespace redere6
