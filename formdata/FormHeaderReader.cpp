/*
 * Reads a form-data block's name and kind byte, and for a designer also its class name.
 */
#include "formdata/FormHeaderReader.h"

#include "target/model/Cursor.h"

namespace redere6 {

namespace {

// Any byte may be cast to the enum; bytes matching none of the six enumerators fall out of the
// switch to false.
bool IsFormKind(std::uint8_t kind) {
    switch (static_cast<FormKind>(kind)) {
        case FormKind::Form:
        case FormKind::MdiForm:
        case FormKind::UserControl:
        case FormKind::PropertyPage:
        case FormKind::UserDocument:
        case FormKind::Designer: return true;
    }
    return false;
}

}  // namespace

RunError ReadFormHeader(const TargetView& file, FileOffset block, FormHeader& header) {
    header = FormHeader{};
    Cursor cursor(file.From(block), block + FormDataLayout::Name);
    header.Name = cursor.ReadName();
    const std::uint8_t kind = cursor.ReadByte();
    // Body is set before the check, so a read that ran out still reports where it stopped.
    header.Body = cursor.Offset();
    if (const RunError read = cursor.Finish(RunError::InternalFileError); read != RunError::None) return read;
    // An unknown kind byte is kept for the control table.
    header.Kind = static_cast<FormKind>(kind);
    if (!IsFormKind(kind)) return RunError::UnknownFormType;
    if (header.Kind == FormKind::Designer) {
        // The class name lies a fixed distance past the kind byte; the final Finish checks its
        // read.
        cursor.Seek(header.Body + FormDataLayout::ClassNameAfterKind);
        header.DesignerClass = cursor.ReadName();
    }
    return cursor.Finish(RunError::InternalFileError);
}

}  // namespace redere6
