#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "formdata/ValueEncodings.h"

namespace redere6 {

// What a row does beside storing its value.
enum class RowHook : std::uint8_t {
    None,
    Stream63Seen,    // the id without a property of a Form or PropertyPage: marks the run
    MenuIndentNext,  // the next menu item is a child of this one
    // No value follows the id while the record's Style is 2 (a ComboBox's Text in a dropdown
    // list): nothing is read, shown or written.
    NoValueWhileDropdownList,
};

// One property id of a kind: how its value is stored and into which field of the kind's record.
// Positions, scale blocks, fonts and data formats fill fixed fields and name none.
struct PropertyRow {
    std::uint8_t Id = 0;
    Encoding Enc = Encoding::Byte;
    std::string_view Field = {};
    double FlagValue = 0;             // what a flag's presence stores
    std::string_view ShownKind = {};  // the form kinds' kind text for the display ("SDI" ...)
    RowHook Hook = RowHook::None;
};

using RowTable = std::span<const PropertyRow>;

// The row of an id, or null when the kind has none.
const PropertyRow* FindRow(RowTable rows, std::uint8_t id);

// The rows of each kind, ids ascending.
RowTable FormRows();
RowTable MdiFormRows();
RowTable UserControlRows();
RowTable PropertyPageRows();
RowTable UserDocumentRows();
RowTable LabelRows();
RowTable MenuRows();
RowTable PictureBoxRows();
RowTable TextBoxRows();
RowTable FrameRows();
RowTable CommandButtonRows();
RowTable CheckBoxRows();
RowTable OptionButtonRows();
RowTable ComboBoxRows();
RowTable ListBoxRows();
RowTable HScrollBarRows();
RowTable VScrollBarRows();
RowTable TimerRows();
RowTable DriveListBoxRows();
RowTable DirListBoxRows();
RowTable FileListBoxRows();
RowTable ShapeRows();
RowTable LineRows();
RowTable ImageRows();
RowTable DataRows();
RowTable OleRows();

}  // namespace redere6
