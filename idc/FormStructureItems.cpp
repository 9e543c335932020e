/*
 * Emits the IDC item lines that type, name and comment the fixed parts of a form's data block: its
 * start signature and name, the block markers between property streams, control headers and
 * external library names. Each writer returns at once while no script is written. Otherwise it
 * works out each field's address from the one before it, so a name's length decides where the next
 * field lies. The tables map kind bytes and marker codes to comment texts. Nothing is kept between
 * calls, so the caller's walk supplies every address and the order.
 */
#include "idc/FormStructureItems.h"

#include <algorithm>
#include <string>

#include "idc/IdcText.h"
#include "idc/ItemLines.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

// 0x18 double words, so the start signature array covers 96 bytes.
constexpr int kFormBlockDwords = 0x18;

struct KindName {
    std::uint8_t Kind;
    std::string_view Text;
};

// ControlKindName scans this table in order; kinds without a row, such as 12 or 14, give an empty
// comment.
constexpr KindName kControlKindNames[] = {
    {0, "PictureBox"},    {1, "Label"},
    {2, "TextBox"},       {3, "Frame"},
    {4, "CommandButton"}, {5, "CheckBox"},
    {6, "OptionButton"},  {7, "ComboBox"},
    {8, "ListBox"},       {9, "HScrollBar"},
    {10, "VScrollBar"},   {11, "Timer"},
    {16, "DriveListBox"}, {17, "DirectoryListBox"},
    {18, "FileListBox"},  {19, "Menu"},
    {22, "Shape"},        {23, "Line"},
    {24, "Image"},        {37, "Data"},
    {38, "OLEl"},         {255, "External library"},
};

// The form type comment by the form object's kind byte; every kind not listed reads as a
// UserControl.
constexpr KindName kFormKindNames[] = {
    {13, "Form"}, {20, "MDIForm"}, {255, "Library"}, {42, "ActiveXDocument"}, {41, "PropertyPage"},
};

// A code is handled only at the menu level given by InMenu. 0x2FF to 0x4FF have one row for each
// level, with different comments; 0x1FF and 0x5FF have a row only outside a menu.
struct MarkerRow {
    int Code;
    bool InMenu;
    bool AlwaysNamed;  // names the 255 even after an earlier marker named it
    std::string_view Comment;
};

constexpr MarkerRow kMarkers[] = {
    {0x1FF, false, true, "Begin new GUI block"},
    {0x2FF, false, false, "End GUI block"},
    {0x3FF, false, false, "Continue form block, w/new GUI block"},
    {0x4FF, false, false, "End form block"},
    {0x5FF, false, true, "Begin menu block"},
    {0x2FF, true, false, "Continue menu block, w/new GUI block"},
    {0x3FF, true, false, "End menu GUI block"},
    {0x4FF, true, false, "End menu block"},
};

// A one-byte item named after its own address.
void MarkerByte(const ScriptLines& lines, std::uint64_t at, std::string_view suffix) {
    UndefineItem(lines, at);
    TypeItem(lines, "Byte", at);
    ArrayItem(lines, at, "1");
    // The name carries the address, so markers at different places never share a name: 0x401000
    // with "_BlockSig" gives "0x401000_BlockSig". The " " separator puts a blank after the
    // address's comma.
    NameItem(lines, at, " ", ScriptAddress(at) + std::string(suffix));
}

}  // namespace

// Returns the first row whose kind matches; the table's kinds are distinct.
std::string_view ControlKindName(std::uint8_t kindByte) {
    for (const KindName& row : kControlKindNames)
        if (row.Kind == kindByte) return row.Text;
    return {};
}

void WriteFormBlockStart(const ScriptLines& lines, const FormBlockStart& start) {
    if (!lines.Written()) return;
    const std::string form(start.FormName);
    const std::uint64_t a = start.BlockAddress;
    const std::uint64_t n = start.NameLengthAddress;
    // The stored name is followed by a 0 byte, so "Form1" takes 6 bytes.
    const std::uint64_t nameBytes = form.size() + 1;
    lines.Line("    //==============================================// ");
    // The form name goes through EscapeFormatText because Message reads its argument as a printf
    // format.
    lines.Message("Found GUIBlock for " + EscapeFormatText(form) + " at &h00" + Hex(a) + ".\\n");
    UndefineItem(lines, a);
    TypeItem(lines, "Dword", a);
    ArrayItem(lines, a, "0x" + Hex(kFormBlockDwords));
    NameItem(lines, a, "", form + "_FormStartSignature");
    CommentItem(lines, a, "Start form block");
    // The two bytes at n hold the name's length; the name itself starts at n + 2.
    UndefineItem(lines, n);
    ArrayItem(lines, n, "2");
    NameItem(lines, n, "", form + "_NameLength");
    UndefineItem(lines, n + 2);
    ArrayItem(lines, n + 2, std::to_string(nameBytes));
    NameItem(lines, n + 2, "", form + "_Name");
    CommentItem(lines, n + 2, form);
    // The kind byte follows the name's 0 byte: for "Form1" with its length word at 0x500, the name
    // lies at 0x502 to 0x507 and the kind byte at 0x508.
    const std::uint64_t k = n + 2 + nameBytes;
    std::string_view kind = "UserControl";
    // There is no break, so the last matching row wins. The kinds are distinct, so at most one row
    // matches, and any other kind keeps "UserControl".
    for (const KindName& row : kFormKindNames)
        if (row.Kind == start.KindByte) kind = row.Text;
    UndefineItem(lines, k);
    ArrayItem(lines, k, "1");
    NameItem(lines, k, "", form + "_FormType");
    CommentItem(lines, k, kind);
}

void WriteBlockMarker(const ScriptLines& lines, const BlockMarker& marker) {
    if (!lines.Written()) return;
    // A marker is matched on both its code and its menu level; a code with no row for that level
    // writes nothing.
    const auto row = std::ranges::find_if(
        kMarkers, [&](const MarkerRow& r) { return r.Code == marker.Code && r.InMenu == marker.InMenu; });
    if (row == std::end(kMarkers)) return;
    // The rows that begin a GUI or menu block name the 255 every time. The others name it only
    // while the walk reports it unnamed.
    if (row->AlwaysNamed || marker.Unnamed) MarkerByte(lines, marker.EndByteAddress, "_BlockMarker");
    // The signature byte lies Length bytes behind the 255: a 255 at 0x1000 with Length 1 gives the
    // signature at 0x1001.
    const std::uint64_t signature = marker.EndByteAddress + static_cast<std::uint64_t>(marker.Length);
    MarkerByte(lines, signature, "_BlockSig");
    CommentItem(lines, signature, row->Comment);
}

void WriteControlHeader(const ScriptLines& lines, const ControlHeader& header) {
    if (!lines.Written()) return;
    // The brackets hold the id byte of a control-array member, so that the members' headers
    // never share a name.
    const std::string index = header.ArrayMember ? std::to_string(header.IdByte) : std::string();
    // Each field is undefined, typed unless the type is empty, made an array of count elements and
    // named by its address, the bracketed index and the suffix. The name length and name fields
    // pass an empty type.
    const auto field = [&](std::uint64_t at, std::string_view type, std::string_view count, std::string_view suffix) {
        UndefineItem(lines, at);
        if (!type.empty()) TypeItem(lines, type, at);
        ArrayItem(lines, at, count);
        // The suffix opens with ")" to close the bracket: a non-member field at 0x4010A4 is named
        // "0x4010A4()_ControlIndex", and a member with id byte 3 gets "0x4010A4(3)_ControlIndex".
        NameItem(lines, at, "", ScriptAddress(at) + "(" + index + std::string(suffix));
    };
    const std::uint64_t b = header.Address;
    field(b, "Byte", "4", ")_StructSizeIndex");
    field(b + 4, "Byte", "1", ")_ControlIndex");
    if (header.ArrayMember) field(b + 5, "Word", "1", ")_ControlArrayIndex");
    // An array member's two-byte Index pushes the name length from b + 5 to b + 7.
    const std::uint64_t c = header.ArrayMember ? b + 7 : b + 5;
    const std::uint64_t nameBytes = header.Name.size() + 1;
    field(c, "", "2", ")_NameLength");
    field(c + 2, "", std::to_string(nameBytes), ")_Name");
    CommentItem(lines, c + 2, header.Name);
    // Example: a non-member at 0x100 named "Text1" has its name length at 0x105, the name's 6
    // bytes at 0x107 and the kind byte at 0x10D.
    const std::uint64_t kind = c + 2 + nameBytes;
    field(kind, "Byte", "01", ")_ControlSignature");
    // An unknown kind byte gives an empty comment.
    CommentItem(lines, kind, ControlKindName(header.KindByte));
}

void WriteLibraryName(const ScriptLines& lines, std::string_view formName, std::string_view library,
                      std::optional<std::uint16_t> arrayIndex, std::uint64_t lengthWordAddress) {
    if (!lines.Written()) return;
    // Form "Form1", library L and Index 2 give "Form1_L(2)"; without an Index the brackets stay
    // empty.
    const std::string prefix = std::string(formName) + "_" + std::string(library) + "(" +
                               (arrayIndex ? std::to_string(*arrayIndex) : std::string()) + ")";
    const std::uint64_t v = lengthWordAddress;
    UndefineItem(lines, v);
    ArrayItem(lines, v, "2");
    NameItem(lines, v, "", prefix + "_LibNameLength");
    UndefineItem(lines, v + 2);
    // The count is the library name's bytes plus its 0 byte, written in hexadecimal behind a
    // blank.
    ArrayItem(lines, v + 2, " 0x" + Hex(library.size() + 1));
    NameItem(lines, v + 2, "", prefix + "_LibName");
    CommentItem(lines, v + 2, library);
}

}  // namespace redere6
