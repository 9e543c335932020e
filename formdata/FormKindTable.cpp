/*
 * Maps a form object's kind byte to its control-table text, shown text and row table.
 */
#include "formdata/FormKindTable.h"

namespace redere6 {

const FormKindInfo* FormKindOf(std::uint8_t kind) {
    static const FormKindInfo kinds[] = {
        {FormKind::Form, "Form", "SDI", FormRows()},
        {FormKind::MdiForm, "MDIForm", "MDI", MdiFormRows()},
        {FormKind::UserControl, "UserControl", "UC", UserControlRows()},
        {FormKind::PropertyPage, "PropertyPage", "PP", PropertyPageRows()},
        {FormKind::UserDocument, "UserDocument", "DOB", UserDocumentRows()},
        {FormKind::Designer, "EXTLIB", "LIB", {}},
    };
    // The array is built on the first call, which also builds the five row tables, and the pointer
    // returned stays valid. A byte matching no entry, such as 0, gives null.
    for (const FormKindInfo& info : kinds)
        if (static_cast<std::uint8_t>(info.Kind) == kind) return &info;
    return nullptr;
}

}  // namespace redere6
