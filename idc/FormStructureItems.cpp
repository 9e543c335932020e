#include "idc/FormStructureItems.h"

#include <algorithm>
#include <string>

#include "idc/IdcText.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

constexpr int kFormBlockDwords = 0x18;

struct KindName {
    std::uint8_t Kind;
    std::string_view Text;
};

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

std::string Quoted(std::string_view text) { return IdcString(text); }

void Undefine(const ScriptLines& lines, std::uint64_t at) { lines.Line("    MakeUnkn(" + ScriptAddress(at) + ",0);"); }
void Type(const ScriptLines& lines, std::string_view type, std::uint64_t at) {
    lines.Line("    Make" + std::string(type) + "(" + ScriptAddress(at) + ");");
}
void Array(const ScriptLines& lines, std::uint64_t at, std::string_view count) {
    lines.Line("    MakeArray(" + ScriptAddress(at) + "," + std::string(count) + ");");
}
void Name(const ScriptLines& lines, std::uint64_t at, std::string_view separator, std::string_view name) {
    lines.Line("    MakeName(" + ScriptAddress(at) + "," + std::string(separator) + Quoted(name) + ");");
}
void Comment(const ScriptLines& lines, std::uint64_t at, std::string_view text) {
    lines.Line("    MakeComm(" + ScriptAddress(at) + ", " + Quoted(text) + ");");
}

// A one-byte item named after its own address.
void MarkerByte(const ScriptLines& lines, std::uint64_t at, std::string_view suffix) {
    Undefine(lines, at);
    Type(lines, "Byte", at);
    Array(lines, at, "1");
    Name(lines, at, " ", ScriptAddress(at) + std::string(suffix));
}

}  // namespace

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
    const std::uint64_t nameBytes = form.size() + 1;
    lines.Line("    //==============================================// ");
    lines.Message("Found GUIBlock for " + EscapeText(form) + " at &h00" + Hex(a) + ".\\n");
    Undefine(lines, a);
    Type(lines, "Dword", a);
    Array(lines, a, "0x" + Hex(kFormBlockDwords));
    Name(lines, a, "", form + "_FormStartSignature");
    Comment(lines, a, "Start form block");
    Undefine(lines, n);
    Array(lines, n, "2");
    Name(lines, n, "", form + "_NameLength");
    Undefine(lines, n + 2);
    Array(lines, n + 2, std::to_string(nameBytes));
    Name(lines, n + 2, "", form + "_Name");
    Comment(lines, n + 2, form);
    const std::uint64_t k = n + 2 + nameBytes;
    std::string_view kind = "UserControl";
    for (const KindName& row : kFormKindNames)
        if (row.Kind == start.KindByte) kind = row.Text;
    Undefine(lines, k);
    Array(lines, k, "1");
    Name(lines, k, "", form + "_FormType");
    Comment(lines, k, kind);
}

void WriteBlockMarker(const ScriptLines& lines, const BlockMarker& marker) {
    if (!lines.Written()) return;
    const auto row = std::ranges::find_if(
        kMarkers, [&](const MarkerRow& r) { return r.Code == marker.Code && r.InMenu == marker.InMenu; });
    if (row == std::end(kMarkers)) return;
    if (row->AlwaysNamed || marker.Unnamed) MarkerByte(lines, marker.EndByteAddress, "_BlockMarker");
    const std::uint64_t signature = marker.EndByteAddress + static_cast<std::uint64_t>(marker.Length);
    MarkerByte(lines, signature, "_BlockSig");
    Comment(lines, signature, row->Comment);
}

void WriteControlHeader(const ScriptLines& lines, const ControlHeader& header) {
    if (!lines.Written()) return;
    // The brackets hold the id byte of a control-array member, so that the members' headers
    // never share a name.
    const std::string index = header.ArrayMember ? std::to_string(header.IdByte) : std::string();
    const auto field = [&](std::uint64_t at, std::string_view type, std::string_view count, std::string_view suffix) {
        Undefine(lines, at);
        if (!type.empty()) Type(lines, type, at);
        Array(lines, at, count);
        Name(lines, at, "", ScriptAddress(at) + "(" + index + std::string(suffix));
    };
    const std::uint64_t b = header.Address;
    field(b, "Byte", "4", ")_StructSizeIndex");
    field(b + 4, "Byte", "1", ")_ControlIndex");
    if (header.ArrayMember) field(b + 5, "Word", "1", ")_ControlArrayIndex");
    const std::uint64_t c = header.ArrayMember ? b + 7 : b + 5;
    const std::uint64_t nameBytes = header.Name.size() + 1;
    field(c, "", "2", ")_NameLength");
    field(c + 2, "", std::to_string(nameBytes), ")_Name");
    Comment(lines, c + 2, header.Name);
    const std::uint64_t kind = c + 2 + nameBytes;
    field(kind, "Byte", "01", ")_ControlSignature");
    Comment(lines, kind, ControlKindName(header.KindByte));
}

void WriteLibraryName(const ScriptLines& lines, std::string_view formName, std::string_view library,
                      std::optional<std::uint16_t> arrayIndex, std::uint64_t lengthWordAddress) {
    if (!lines.Written()) return;
    const std::string prefix = std::string(formName) + "_" + std::string(library) + "(" +
                               (arrayIndex ? std::to_string(*arrayIndex) : std::string()) + ")";
    const std::uint64_t v = lengthWordAddress;
    Undefine(lines, v);
    Array(lines, v, "2");
    Name(lines, v, "", prefix + "_LibNameLength");
    Undefine(lines, v + 2);
    Array(lines, v + 2, " 0x" + Hex(library.size() + 1));
    Name(lines, v + 2, "", prefix + "_LibName");
    Comment(lines, v + 2, library);
}

}  // namespace redere6
