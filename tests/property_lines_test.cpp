// The property lines of the rebuilt form files: the line tables of the form kinds and the Label,
// their value texts, the writers' orders and conditions, and the Font and DataFormat blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <string>
#include <vector>

#include "formdata/RecordFields.h"
#include "sourcefiles/PropertyLines.h"
#include "sourcefiles/PropertyValueTexts.h"
#include "target/output/OutputList.h"

using namespace redere6;

namespace {

// One value put into a property record before a line is formatted.
struct Value {
    // The field's name in the record layout; RecordOf passes it unchanged to SetText, SetNumber
    // and SetEntry.
    std::string_view Field;
    // Read only when IsText is false; N sets it, T and P leave it at 0.
    double Number = 0;
    // For a P value this holds the picture's kind text, such as "(BITMAP)", and the entry goes in
    // Entry.
    std::string_view Text = {};
    // RecordOf calls SetEntry only when this is non-empty, so a T value for a picture property
    // leaves its entry unset.
    std::string_view Entry = {};  // the reference to its companion-file entry
    // Chooses between SetText and SetNumber in RecordOf; T and P set it, N leaves it false.
    bool IsText = false;
};
// A numeric value: aggregate initialisation fills Field and Number and leaves the other members at
// their defaults.
Value N(std::string_view field, double number) { return {field, number}; }
// A text value with no entry, such as T("Caption", "Main").
Value T(std::string_view field, std::string_view text) { return {field, 0, text, {}, true}; }
// A picture value: the kind goes in as the text and the entry reference after it, as in
// P("Picture", "(JPG)", "\"F.frx\":0000").
Value P(std::string_view field, std::string_view kind, std::string_view entry) { return {field, 0, kind, entry, true}; }

// Label and PictureBox have layouts of their own; every other kind, MdiForm, UserControl,
// PropertyPage and UserDocument among them, falls through to the Form's layout.
const RecordLayout& SpecOf(LineKind kind) {
    if (kind == LineKind::Label) return LabelRecordFields();
    if (kind == LineKind::PictureBox) return PictureBoxRecordFields();
    return FormRecordFields();
}

// Builds a record on the kind's layout and applies the values in list order; each value sets its
// text or number before any entry.
PropertyRecord RecordOf(LineKind kind, const std::vector<Value>& values) {
    PropertyRecord record(SpecOf(kind));
    for (const Value& v : values) {
        if (v.IsText)
            record.SetText(v.Field, std::string(v.Text));
        else
            record.SetNumber(v.Field, v.Number);
        // Set after the text, so a P value leaves both its kind text and its entry reference in
        // the record.
        if (!v.Entry.empty()) record.SetEntry(v.Field, std::string(v.Entry));
    }
    return record;
}

// The filled slots of a kind, in slot order.
std::vector<std::string> Filled(const PropertyLineRecords& lines, LineKind kind) {
    // Collects only slots that hold text, so a row that formats to nothing adds no entry.
    std::vector<std::string> filled;
    // Walks the table's Slots in their fixed order, not in the order Format was called, so the
    // result is always in slot order.
    for (const std::string_view slot : LineTableOf(kind).Slots)
        if (std::string line = lines.Slot(kind, slot); !line.empty()) filled.push_back(line);
    return filled;
}

// Formats one row id into fresh records and returns its filled slots; depth 1 gives the four-space
// indent of the expected lines, depth 2 eight and depth 3 twelve, as the other tests show.
std::vector<std::string> FormatOne(LineKind kind, int id, const std::vector<Value>& values, int depth = 1) {
    PropertyLineRecords lines;
    // A fresh PropertyLineRecords is cleared for the kind before the single Format call.
    lines.Clear(kind);
    // Each call builds its own record, so no value from an earlier case reaches this one.
    lines.Format(kind, id, RecordOf(kind, values), depth);
    return Filled(lines, kind);
}

// Formats the ids in order from one record, then writes the kind's lines.
std::vector<std::string> Written(LineKind kind, const std::vector<int>& ids, const std::vector<Value>& values,
                                 int depth = 1) {
    // Unlike FormatOne, the result here goes through Write, which applies the kind's write order
    // and its conditions.
    PropertyLineRecords lines;
    lines.Clear(kind);
    // One record serves every id, so each row sees the same values whatever order the ids come in.
    const PropertyRecord record = RecordOf(kind, values);
    // Formatting follows the id list, but the written order below follows the table's Order; in
    // the writer tests the output comes out in name order, not id order.
    for (const int id : ids) lines.Format(kind, id, record, depth);
    OutputList list;
    // Write appends to the list, so a list used twice keeps its earlier lines until it is cleared.
    lines.Write(kind, depth, list, {});
    return list.Lines();
}

// One expectation: a kind, one row id, the values put in, and the filled slots that must come out,
// empty when the row writes nothing.
struct RowCase {
    LineKind Kind;
    int Id;
    std::vector<Value> Values;
    std::vector<std::string> Lines;
};

// Runs each case through FormatOne on its own, so cases never share records, and names the kind
// and id when a case fails.
void ExpectRows(const std::vector<RowCase>& cases) {
    for (const RowCase& c : cases)
        EXPECT_EQ(FormatOne(c.Kind, c.Id, c.Values), c.Lines) << LineTableOf(c.Kind).Kind << " id " << c.Id;
}

// Short names that keep each case of the row tables on one line.
constexpr LineKind kForm = LineKind::Form;
constexpr LineKind kMdi = LineKind::MdiForm;
constexpr LineKind kUc = LineKind::UserControl;
constexpr LineKind kPp = LineKind::PropertyPage;
constexpr LineKind kUd = LineKind::UserDocument;
constexpr LineKind kLabel = LineKind::Label;

}  // namespace

// Each case formats a single Form row. A number maps to its listed name or falls back: WindowState
// 7 becomes 0 'Normal and MousePointer 16 becomes 0 'Default. Id 25 fills five slots from three
// values, ScaleLeft and ScaleTop at 0, and ScaleMode 9 comes out as 7 'Centimeter. The DrawMode
// comment keeps one column: "8    'Not Mask Pen" pads the single digit where "13   'Copy Pen" does
// not. Id 63 writes nothing for a Form, and id 75 is no row at all.
TEST(PropertyLines, EveryRowOfTheForm) {
    // A Left of 4294967196 is the 32-bit pattern of -100, so the id 53 case prints ClientLeft
    // -100, while a Top of -50 keeps its sign.
    ExpectRows({
        {kForm, 1, {T("Caption", "Main")}, {"    Caption         =   \"Main\""}},
        {kForm, 3, {N("BackColor", 255)}, {"    BackColor       =   &HFF&"}},
        {kForm, 4, {N("ForeColor", 0)}, {"    ForeColor       =   &H0&"}},
        {kForm, 9, {N("Enabled", 0)}, {"    Enabled         =   0   'False"}},
        {kForm, 9, {N("Enabled", 1)}, {"    Enabled         =   ?   'True"}},
        {kForm, 10, {N("WindowState", 2)}, {"    WindowState     =   2   'Maximized"}},
        {kForm, 10, {N("WindowState", 7)}, {"    WindowState     =   0   'Normal"}},
        {kForm, 11, {N("MousePointer", 99)}, {"    MousePointer    =   99   'Custom"}},
        {kForm, 11, {N("MousePointer", 16)}, {"    MousePointer    =   0   'Default"}},
        {kForm,
         25,
         {N("ScaleMode", 3), N("FontTransparent", 0), N("AutoRedraw", -1)},
         {"    ScaleMode       =   3   'Pixel", "    ScaleLeft       =   0", "    ScaleTop        =   0",
          "    FontTransparent =   0   'False", "    AutoRedraw      =    -1   'True"}},
        {kForm,
         25,
         {N("ScaleMode", 9), N("FontTransparent", -1), N("AutoRedraw", 0)},
         {"    ScaleMode       =   7   'Centimeter", "    ScaleLeft       =   0", "    ScaleTop        =   0",
          "    FontTransparent =   ?   'True", "    AutoRedraw      =    ?   'False"}},
        {kForm, 27, {N("DrawStyle", 6)}, {"    DrawStyle       =   6   'Inside Solid"}},
        {kForm, 28, {N("DrawWidth", -3)}, {"    DrawWidth       =   -3"}},
        {kForm, 29, {N("FillStyle", 1)}, {"    FillStyle       =   1   'Transparent"}},
        {kForm, 30, {N("FillColor", 65536)}, {"    FillColor       =   &H10000&"}},
        {kForm, 31, {N("DrawMode", 8)}, {"    DrawMode        =   8    'Not Mask Pen"}},
        {kForm, 31, {N("DrawMode", 13)}, {"    DrawMode        =   13   'Copy Pen"}},
        {kForm, 33, {P("Picture", "(JPG)", "\"F.frx\":0000")}, {"    Picture         =   \"F.frx\":0000"}},
        {kForm, 34, {N("BorderStyle", 4)}, {"    BorderStyle     =   4   'Fixed ToolWIndow"}},
        {kForm, 34, {N("BorderStyle", 9)}, {"    BorderStyle     =   2   'Sizable"}},
        {kForm, 35, {P("Icon", "(CURSOR)", "\"F.frx\":010C")}, {"    Icon            =   \"F.frx\":010C"}},
        {kForm, 35, {T("Icon", "(DEFAULT ICON)")}, {"    Icon            =   (DEFAULT ICON)"}},
        {kForm, 36, {T("LinkTopic", "Form1")}, {"    LinkTopic       =   \"Form1\""}},
        {kForm, 37, {N("LinkMode", 1)}, {"    LinkMode        =   1   'Source"}},
        {kForm, 37, {N("LinkMode", 2)}, {"    LinkMode        =   0   'None"}},
        {kForm, 38, {N("MaxButton", 0)}, {"    MaxButton       =   0   'False"}},
        {kForm, 39, {N("MinButton", -1)}, {"    MinButton       =   ?   'True"}},
        {kForm, 40, {N("ControlBox", 0)}, {"    ControlBox      =   0   'False"}},
        {kForm, 42, {N("HasDC", 0)}, {"    HasDC           =   0   'False"}},
        {kForm, 46, {N("Visible", 0)}, {"    Visible         =   0   'False"}},
        {kForm, 47, {T("Tag", "")}, {"    Tag             =   \"\""}},
        {kForm, 48, {N("MDIChild", -1)}, {"    MDIChild        =   -1   'True"}},
        {kForm, 48, {N("MDIChild", 1)}, {"    MDIChild        =   ?   'False"}},
        {kForm, 49, {N("KeyPreview", -1)}, {"    KeyPreview      =   -1   'True"}},
        {kForm, 50, {N("ClipControls", 0)}, {"    ClipControls    =   0   'False"}},
        {kForm, 51, {N("HelpContextID", 123456789)}, {"    HelpContextID   =   123456789"}},
        {kForm,
         53,
         {N("Height", 3195), N("Left", 165), N("Top", 735), N("Width", 4680), N("ScaleMode", 1)},
         {"    ClientHeight    =   3195", "    ClientLeft      =   165", "    ClientTop       =   735",
          "    ClientWidth     =   4680", "    ScaleHeight     =   3195", "    ScaleWidth      =   4680"}},
        // A position left of or above the screen keeps its sign, whether or not the display fixed it.
        {kForm,
         53,
         {N("Height", 3195), N("Left", 4294967196.0), N("Top", -50), N("Width", 4680), N("ScaleMode", 1)},
         {"    ClientHeight    =   3195", "    ClientLeft      =   -100", "    ClientTop       =   -50",
          "    ClientWidth     =   4680", "    ScaleHeight     =   3195", "    ScaleWidth      =   4680"}},
        {kForm, 59, {P("MouseIcon", "(ICON)", "\"F.frx\":0218")}, {"    MouseIcon       =   \"F.frx\":0218"}},
        {kForm, 61, {N("LockControls", -1)}, {"    LockControls    =   -1   'True"}},
        {kForm, 62, {N("NegotiateMenus", 0)}, {"    NegotiateMenus  =   0   'False"}},
        {kForm, 63, {N("NegotiateToolbars", 0)}, {}},
        {kForm,
         64,
         {T("FontName", "Tahoma"), N("FontSize", 8.25), N("FontCharset", 204), N("FontBold", -1),
          N("FontUnderline", -1), N("FontItalic", 1), N("FontStrikethrough", 0)},
         {"       Name             =   \"Tahoma\"", "       Size             =   8.25",
          "       CharSet          =   204", "       Weight           =   700",
          "       Underline        =   -1   'True", "       Italic           =   0    'False",
          "       Strikethrough    =   0    'False"}},
        {kForm, 65, {N("Appearance", 0)}, {"    Appearance      =   0   'Flat"}},
        {kForm, 65, {N("Appearance", 2)}, {"    Appearance      =   1   '3D"}},
        {kForm, 66, {N("WhatsThisButton", -1)}, {"    WhatsThisButton =   -1   'True"}},
        {kForm, 66, {N("WhatsThisButton", 0)}, {"    WhatsThisButton =   ?    'False"}},
        {kForm, 67, {N("WhatsThisHelp", -1)}, {"    WhatsThisHelp   =   -1   'True"}},
        {kForm, 68, {N("ShowInTaskbar", 0)}, {"    ShowInTaskbar   =   0   'False"}},
        {kForm, 69, {N("RightToLeft", 0)}, {"    RightToLeft     =   -1   'True"}},
        {kForm, 70, {N("StartUpPosition", 1)}, {"    StartUpPosition =   1   'CenterOwner"}},
        {kForm, 70, {N("StartUpPosition", 5)}, {"    StartUpPosition =   3   'Windows Default"}},
        {kForm, 71, {N("OLEDropMode", 1)}, {"    OLEDropMode     =   1   'Manual"}},
        {kForm, 71, {N("OLEDropMode", 2)}, {"    OLEDropMode     =   0   'None"}},
        {kForm, 72, {P("Palette", "(GIF)", "\"F.frx\":0324")}, {"    Palette         =   \"F.frx\":0324"}},
        {kForm, 73, {N("PaletteMode", 1)}, {"    PaletteMode     =   1   'UseZOrder"}},
        {kForm, 73, {N("PaletteMode", 0)}, {"    PaletteMode     =   0   'Halftone"}},
        {kForm, 74, {N("Moveable", 0)}, {"    Moveable        =   0   'False"}},
        {kForm, 75, {}, {}},
    });
}

// Rows where another form kind parts from the Form. An MDIForm formats NegotiateToolbars under id
// 63 and nothing under 62, the reverse of the Form. A UserControl writes FillColor 255 as eight
// hex digits, &H000000FF&, and reads its HasDC from UserControlHasDC and its BorderStyle from
// UserControlBorderStyle under id 89, while its ids 34 and 61 give nothing. PropertyPage and
// UserDocument take HasDC from their own fields and ignore a HasDC of -1. Some UserControl rows,
// such as 69, 87 and 92, give a fixed line from an empty value list.
TEST(PropertyLines, OwnRowsOfTheOtherFormKinds) {
    // The UserControl's ClipBehavior row fills its slot for 1 as 'Use Region; the test of kind
    // conditions shows that Write still leaves that line out.
    ExpectRows({
        {kMdi, 12, {N("ScrollBars", 0)}, {"    ScrollBars      =   0   'False"}},
        {kMdi, 60, {N("AutoShowChildren", 0)}, {"   AutoShowChildren =   0   'False"}},
        {kMdi, 63, {N("NegotiateToolbars", 0)}, {"    NegotiateToolbars=   0   'False"}},
        {kMdi, 62, {N("NegotiateMenus", 0)}, {}},
        {kUc, 9, {N("Enabled", -1)}, {"    Enabled         =   0   'False"}},
        // A UserControl's scale flags are its own values (the corpus' UserControls hold the defaults).
        {kUc,
         25,
         {N("ScaleMode", 3), N("FontTransparent", -1), N("AutoRedraw", 0)},
         {"    ScaleMode       =   3   'Pixel", "    ScaleLeft       =   0", "    ScaleTop        =   0",
          "    FontTransparent =   ?   'True", "    AutoRedraw      =    ?   'False"}},
        {kUc,
         25,
         {N("ScaleMode", 3), N("FontTransparent", 0), N("AutoRedraw", -1)},
         {"    ScaleMode       =   3   'Pixel", "    ScaleLeft       =   0", "    ScaleTop        =   0",
          "    FontTransparent =   0   'False", "    AutoRedraw      =    -1   'True"}},
        {kUc, 30, {N("FillColor", 255)}, {"    FillColor       =   &H000000FF&"}},
        {kUc, 43, {N("MaskColor", 255)}, {"    MaskColor       =   &HFF&"}},
        {kUc, 44, {P("MaskPicture", "(GIF)", "\"U.ctx\":0430")}, {"    MaskPicture     =   \"U.ctx\":0430"}},
        {kUc, 49, {N("KeyPreview", 0)}, {"    KeyPreview      =   -1   'True"}},
        {kUc, 50, {N("ClipControls", -1)}, {"    ClipControls    =   0   'False"}},
        {kUc, 63, {N("ClipBehavior", 0)}, {"    ClipBehavior    =   0   'None"}},
        {kUc, 63, {N("ClipBehavior", 1)}, {"    ClipBehavior    =   1   'Use Region"}},
        {kUc, 65, {N("Appearance", 1)}, {"    Appearance      =   0   'Flat"}},
        {kUc, 69, {}, {"    RightToLeft     =   -1   'True"}},
        {kUc, 70, {N("UserControlHasDC", -1)}, {"    HasDC           =   0   'False"}},
        {kUc, 71, {N("OLEDropMode", 0)}, {"    OLEDropMode     =   1   'Manual"}},
        {kUc, 74, {N("HitBehavior", 0)}, {"    HitBehavior     =   0  'None"}},
        {kUc, 74, {N("HitBehavior", 2)}, {"    HitBehavior     =   2  'Use Paint"}},
        {kUc, 78, {P("PropertyPages", "PP1\rPP2\r", "\"U.ctx\":0A8A")}, {"    PropertyPages   =   \"U.ctx\":0A8A"}},
        {kUc, 87, {}, {"    BackStyle       =   0  'Transparent"}},
        {kUc, 89, {N("UserControlBorderStyle", 1), N("BorderStyle", 0)}, {"    BorderStyle     =   1   'Fixed Single"}},
        {kUc, 91, {T("AccessKeys", "ab")}, {"    AccessKeys      =   \"ab\""}},
        {kUc, 92, {}, {"    EditAtDesignTime=   -1  'True"}},
        {kUc, 34, {N("BorderStyle", 0)}, {}},
        {kUc, 61, {N("LockControls", -1)}, {}},
        {kPp, 70, {N("PropertyPageHasDC", 0), N("HasDC", -1)}, {"    HasDC           =   0   'False"}},
        {kPp, 63, {N("ClipBehavior", 0)}, {}},
        {kUd, 70, {N("UserDocumentHasDC", 0), N("HasDC", -1)}, {"    HasDC           =   0   'False"}},
        {kUd, 42, {N("HasDC", 0)}, {}},
    });
}

// Every row another form kind shares with the Form formats as the Form's does.
TEST(PropertyLines, SharedRowsFormatAsTheForm) {
    // One record with values for most shared rows, including the system colour 0x8000000F and four
    // picture entries, so that most shared rows format to a line to compare and few compare empty
    // with empty.
    const std::vector<Value> values = {T("Caption", "C"),
                                       N("BackColor", 0x8000000F),
                                       N("MousePointer", 3),
                                       N("ScaleMode", 3),
                                       N("DrawStyle", 2),
                                       N("DrawWidth", 4),
                                       N("FillStyle", 0),
                                       N("FillColor", 0xFF),
                                       N("DrawMode", 6),
                                       N("Height", 300),
                                       N("Width", 450),
                                       T("FontName", "Arial"),
                                       N("FontSize", 12),
                                       N("WindowState", 1),
                                       N("Visible", 0),
                                       N("KeyPreview", -1),
                                       N("HelpContextID", 5),
                                       P("Picture", "(BITMAP)", "\"F.frx\":053C"),
                                       P("Icon", "(ICON)", "\"F.frx\":0648"),
                                       P("MouseIcon", "(CURSOR)", "\"F.frx\":0754"),
                                       P("Palette", "(BITMAP)", "\"F.frx\":0860"),
                                       N("PaletteMode", 2),
                                       N("WhatsThisButton", -1),
                                       N("WhatsThisHelp", -1),
                                       N("LockControls", -1),
                                       N("OLEDropMode", 1)};
    // The ids each kind formats its own way, the same ids the test of the other kinds' rows
    // covers; they are skipped here.
    const std::vector<std::pair<LineKind, std::vector<int>>> own = {
        {kMdi, {12, 60, 63}},
        {kUc, {9, 25, 30, 43, 44, 49, 50, 63, 65, 69, 70, 71, 74, 78, 87, 89, 91, 92}},
        {kPp, {70}},
        {kUd, {70}}};
    // Every row of each kind's table that is not in its list must match the Form's row of the same
    // id.
    for (const auto& [kind, ownIds] : own) {
        for (const LineRow& row : LineTableOf(kind).Rows) {
            if (std::find(ownIds.begin(), ownIds.end(), row.Id) != ownIds.end()) continue;
            // A shared row must exist in the Form's table; the ASSERT stops the test before
            // FormatOne would be asked for a Form row that is not there.
            ASSERT_NE(LineTableOf(kForm).RowOf(row.Id), nullptr) << LineTableOf(kind).Kind << " id " << row.Id;
            // Both sides format from the same values at depth 1, so any difference lies in the
            // row's formatter, not in its input.
            EXPECT_EQ(FormatOne(kind, row.Id, values), FormatOne(kForm, row.Id, values))
                << LineTableOf(kind).Kind << " id " << row.Id;
        }
    }
}

// The Label writes two spaces after "=" where the Form writes three. Its colours always take eight
// hex digits, so ForeColor 0 is &H00000000&, and a BackColor of -2147483633 prints &H8000000F&,
// the same 32-bit pattern. Quotes in the Caption are doubled. MousePointer 16 stays 16 'Custom
// where the Form falls back to 0, and LinkMode 0 and 4 both become 3 'Notify. Id 45 expands to
// seven DataFormat lines whose unset fields print 0; ids 25 and 40 give nothing.
TEST(PropertyLines, EveryRowOfTheLabel) {
    // Height, Left, Top and Width share id 5, and a fractional Top of 1215.5 keeps its fraction.
    ExpectRows({
        {kLabel, 1, {T("Caption", "Say \"hi\"")}, {"    Caption         =  \"Say \"\"hi\"\"\""}},
        {kLabel, 2, {N("Index", 3)}, {"    Index           =  3"}},
        {kLabel, 3, {N("BackColor", -2147483633)}, {"    BackColor       =  &H8000000F&"}},
        {kLabel, 4, {N("ForeColor", 0xFF0000)}, {"    ForeColor       =  &H00FF0000&"}},
        {kLabel, 4, {N("ForeColor", 0)}, {"    ForeColor       =  &H00000000&"}},
        {kLabel,
         5,
         {N("Height", 255), N("Left", 120), N("Top", 1215.5), N("Width", 1815)},
         {"    Height          =  255", "    Left            =  120", "    Top             =  1215.5",
          "    Width           =  1815"}},
        {kLabel, 9, {N("Enabled", -1)}, {"    Enabled         =  0   'False"}},
        {kLabel, 10, {}, {"    Visible         =  0   'False"}},
        {kLabel, 11, {N("MousePointer", 99)}, {"    MousePointer    =  99   'Custom"}},
        {kLabel, 11, {N("MousePointer", 16)}, {"    MousePointer    =  16   'Custom"}},
        {kLabel, 11, {N("MousePointer", 7)}, {"    MousePointer    =  7   'Size N S"}},
        {kLabel, 18, {N("TabIndex", 12)}, {"    TabIndex        =  12"}},
        {kLabel, 19, {N("BorderStyle", 1)}, {"    BorderStyle     =  1"}},
        {kLabel, 20, {N("Alignment", 2)}, {"    Alignment       =  2   'Center"}},
        {kLabel, 20, {N("Alignment", 1)}, {"    Alignment       =  1   'Align Right"}},
        {kLabel, 20, {N("Alignment", 5)}, {"    Alignment       =  0   'Align Left"}},
        {kLabel, 21, {T("LinkTopic", "Excel|Sheet1")}, {"    LinkTopic       =  \"Excel|Sheet1\""}},
        {kLabel, 22, {T("LinkItem", "R1C1")}, {"    LinkItem        =  \"R1C1\""}},
        {kLabel, 23, {N("LinkMode", 1)}, {"    LinkMode        =  1   'Automatic"}},
        {kLabel, 23, {N("LinkMode", 2)}, {"    LinkMode        =  2   'Manual"}},
        {kLabel, 23, {N("LinkMode", 0)}, {"    LinkMode        =  3   'Notify"}},
        {kLabel, 23, {N("LinkMode", 4)}, {"    LinkMode        =  3   'Notify"}},
        {kLabel, 24, {}, {"    AutoSize        =  -1  'True"}},
        {kLabel, 26, {}, {"    DragMode        =  1   'Automatic"}},
        {kLabel, 27, {P("DragIcon", "(ICON)", "\"F.frx\":096C")}, {"    DragIcon        =  \"F.frx\":096C"}},
        {kLabel, 28, {N("LinkTimeout", 100)}, {"    LinkTimeout     =  100"}},
        {kLabel, 29, {T("Tag", "t")}, {"    Tag             =  \"t\""}},
        {kLabel, 30, {}, {"    WordWrap        =  -1  'True"}},
        {kLabel, 31, {}, {"    BackStyle       =  0  'Transparent"}},
        {kLabel, 32, {T("DataSource", "Data1")}, {"    DataSource      =  \"Data1\""}},
        {kLabel, 33, {T("DataField", "Name")}, {"    DataField       =  \"Name\""}},
        {kLabel, 35, {P("MouseIcon", "(CURSOR)", "\"F.frx\":0A78")}, {"    MouseIcon       =  \"F.frx\":0A78"}},
        {kLabel, 36, {}, {"    UseMnemonic     =  0   'False"}},
        {kLabel,
         37,
         {T("FontName", "Arial"), N("FontSize", 9.75), N("FontCharset", 0), N("FontBold", 1), N("FontItalic", -1)},
         {"       Name             =  \"Arial\"", "       Size             =  9.75", "       CharSet          =  0",
          "       Weight           =  400", "       Underline        =  0    'False",
          "       Italic           =  -1   'True", "       Strikethrough    =  0    'False"}},
        {kLabel, 38, {N("WhatsThisHelpID", 42)}, {"    WhatsThisHelpID =  42"}},
        {kLabel, 39, {}, {"    Appearance      =  0  'Flat"}},
        {kLabel, 41, {}, {"    RightToLeft     =  -1  'True"}},
        {kLabel, 42, {T("ToolTipText", "tip")}, {"    ToolTipText     =  \"tip\""}},
        {kLabel, 43, {}, {"    OLEDropMode     =  1   'Manual"}},
        {kLabel, 44, {T("DataMember", "Cmd")}, {"    DataMember      =  \"Cmd\""}},
        {kLabel,
         45,
         {N("DataFormatType", 1), T("DataFormatFormat", "0.00"), N("DataFormatHaveTrueFalseNull", 1),
          N("DataFormatFirstDayOfWeek", 2), N("DataFormatFirstWeekOfYear", 3), N("DataFormatLCID", 1033),
          N("DataFormatSubFormatType", 4)},
         {"    Type            =  1", "    Format          =  \"0.00\"", "    HaveTrueFalseNull= 0",
          "    FirstDayOfWeek  =   2", "    FirstWeekOfYear =   3", "    LCID            =  1033",
          "    SubFormatType   =  4"}},
        // The data-format reader has doubled the format's quotes already; the line doubles them no more.
        {kLabel,
         45,
         {N("DataFormatType", 1), T("DataFormatFormat", "0 \"\"units\"\"")},
         {"    Type            =  1", "    Format          =  \"0 \"\"units\"\"\"", "    HaveTrueFalseNull= 0",
          "    FirstDayOfWeek  =   0", "    FirstWeekOfYear =   0", "    LCID            =  0",
          "    SubFormatType   =  0"}},
        {kLabel, 25, {}, {}},
        {kLabel, 40, {}, {}},
    });
}

// Picture lines name the companion-file entry of that very property, whatever the picture's kind,
// or nothing when it has no entry.
TEST(PropertyLines, PictureLinesNameOnlyTheirOwnEntry) {
    // A picture row writes its own entry reference whatever kind text stands beside it, even
    // "(UNKNOWN)", and writes nothing when no entry was set, even for "(BITMAP)".
    ExpectRows({
        {kForm, 33, {P("Picture", "(WMF)", "\"F.frx\":0B84")}, {"    Picture         =   \"F.frx\":0B84"}},
        {kForm, 33, {T("Picture", "(UNKNOWN)")}, {}},
        {kForm, 33, {T("Picture", "(BITMAP)")}, {}},
        {kForm, 35, {P("Icon", "(BITMAP)", "\"F.frx\":0C90")}, {"    Icon            =   \"F.frx\":0C90"}},
        {kForm, 35, {P("Icon", "(UNKNOWN)", "\"F.frx\":0000")}, {"    Icon            =   \"F.frx\":0000"}},
        {kForm, 72, {P("Palette", "(ICON)", "\"F.frx\":0D9C")}, {"    Palette         =   \"F.frx\":0D9C"}},
        {kLabel, 27, {P("DragIcon", "(EMF)", "\"F.frx\":0EA8")}, {"    DragIcon        =  \"F.frx\":0EA8"}},
    });
    // A second picture property never repeats the entry of the first.
    PropertyLineRecords lines;
    // The record has an entry for Picture only; Icon carries a kind text but no entry.
    lines.Clear(kForm);
    PropertyRecord record = RecordOf(kForm, {P("Picture", "(BITMAP)", "\"F.frx\":0FB4"), T("Icon", "(UNKNOWN)")});
    // Both ids are formatted from the same record, so only the Icon row could pick up the
    // Picture's entry by mistake.
    lines.Format(kForm, 33, record, 1);
    lines.Format(kForm, 35, record, 1);
    // Only the Picture line is filled: id 35 found no entry of its own and left its slot empty.
    EXPECT_EQ(Filled(lines, kForm), std::vector<std::string>{"    Picture         =   \"F.frx\":0FB4"});
    // A later format of the same id replaces its line, also by none.
    record.SetEntry("Picture", "");
    // With the entry now empty, formatting id 33 again empties the slot that the first format
    // filled, so Format replaces a slot's line rather than keeping an earlier one.
    lines.Format(kForm, 33, record, 1);
    EXPECT_TRUE(Filled(lines, kForm).empty());
}

// The string_view constructor with length 8 keeps the embedded NUL. In the output the quote is
// doubled, CR and LF become <CR><LF>, and the NUL is dropped, so the value stays on one line. A
// Tag of two quotes becomes four inside the outer pair. BackColor given as 2147483663 or as
// -2147483633 prints &H8000000F& both ways, since both are one 32-bit pattern.
TEST(PropertyLines, ValueTextsKeepOneLineAndTheirQuotes) {
    ExpectRows({
        {kForm,
         1,
         {T("Caption", std::string_view("a\"b\r\nc\0d", 8))},
         {"    Caption         =   \"a\"\"b<CR><LF>cd\""}},
        {kForm, 47, {T("Tag", "\"\"")}, {"    Tag             =   \"\"\"\"\"\""}},
        {kForm, 3, {N("BackColor", 2147483663)}, {"    BackColor       =   &H8000000F&"}},
        {kForm, 3, {N("BackColor", -2147483633)}, {"    BackColor       =   &H8000000F&"}},
    });
}

// A 3600 by 4800 twip client gives ScaleHeight and ScaleWidth in each unit. Twips stay whole
// numbers; other units print with three decimals: points 3600 / 20 = 180.000, pixels of 15 twips
// 3600 / 15 = 240.000, characters 3600 / 240 = 15.000 and 4800 / 120 = 40.000, inches 3600 / 1440
// = 2.500. Mode 12 yields the values of mode 7, and mode 0 writes 0.000 with the "(Value set by
// user)" note.
TEST(PropertyLines, ScaleLinesForEveryUnit) {
    struct Case {
        int Mode;
        const char* Height;
        const char* Width;
    };
    // Each case pairs a ScaleMode number with the two texts expected after the "=" of ScaleHeight
    // and ScaleWidth.
    const Case cases[] = {{1, "3600", "4800"},
                          {2, "180.000", "240.000"},
                          {3, "240.000", "320.000"},
                          {4, "15.000", "40.000"},
                          {5, "2.500", "3.333"},
                          {6, "63.501", "84.668"},
                          {7, "6.350", "8.467"},
                          {12, "6.350", "8.467"},
                          {0, "0.000   '(Value set by user)", "0.000   '(Value set by user)"}};
    for (const Case& c : cases) {
        // Only ScaleMode changes between cases; Left and Top are unset and take the record's
        // defaults.
        const auto lines = FormatOne(kForm, 53, {N("Height", 3600), N("Width", 4800), N("ScaleMode", c.Mode)});
        // Id 53 always fills six slots here: the four Client lines, then ScaleHeight and
        // ScaleWidth.
        ASSERT_EQ(lines.size(), 6u);
        // The fifth and sixth slots hold the scale lines; the message names the mode that failed.
        EXPECT_EQ(lines[4], std::string("    ScaleHeight     =   ") + c.Height) << "mode " << c.Mode;
        EXPECT_EQ(lines[5], std::string("    ScaleWidth      =   ") + c.Width) << "mode " << c.Mode;
    }
}

// A numeric punctuation facet whose decimal point is a comma, so stream formatting under a locale
// built on it prints "320,000" rather than "320.000".
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// The three texts are made while the comma locale is global, and the previous locale is put back
// before any check, so the remaining tests run under it. The results show three fixed decimals
// with a point whatever the locale: 63.50137 rounds to 63.501, and -0.0001 to 0.000 with no minus
// sign.
TEST(PropertyLines, ScaledSizesIgnoreTheProcessLocale) {
    // std::locale::global returns the locale it replaces, and a locale built from a facet pointer
    // takes ownership of that facet.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string texts[] = {ScaledSizeText(320), ScaledSizeText(63.50137), ScaledSizeText(-0.0001)};
    std::locale::global(previous);
    EXPECT_EQ(texts[0], "320.000");
    EXPECT_EQ(texts[1], "63.501");
    EXPECT_EQ(texts[2], "0.000");
}

// A Form whose stream names only its caption and position keeps VB's twip scale: the ScaleHeight
// and ScaleWidth lines repeat the client size, as the IDE writes them.
TEST(PropertyLines, FormWithOnlyCaptionAndPosition) {
    // With no ScaleMode value the writer puts out neither ScaleMode, ScaleLeft nor ScaleTop, and
    // the scale sizes are the client sizes in twips, 3195 and 4680.
    EXPECT_EQ(Written(kForm, {1, 53},
                      {T("Caption", "Main"), N("Height", 3195), N("Left", 165), N("Top", 735), N("Width", 4680)}),
              (std::vector<std::string>{"    Caption         =   \"Main\"", "    ClientHeight    =   3195",
                                        "    ClientLeft      =   165", "    ClientTop       =   735",
                                        "    ClientWidth     =   4680", "    ScaleHeight     =   3195",
                                        "    ScaleWidth      =   4680"}));
}

// Only non-default values are written, in name order, whatever order the ids are formatted in. In
// the first case ScaleMode 1, the twip scale, writes no ScaleMode line and its ScaleLeft and
// ScaleTop slots are dropped, while AutoRedraw -1 and FontTransparent 0 are kept. In the second,
// ScaleMode 3 is written, its scale sizes turn into pixels, 240.000 and 320.000, and the default
// flags disappear. The third case, all defaults including the "(DEFAULT ICON)" Icon, writes
// nothing; the fourth writes all fifteen flags.
TEST(PropertyLines, FormWriterLeavesOutDefaultsAndTheTwipScaleMode) {
    struct Case {
        std::vector<int> Ids;
        std::vector<Value> Values;
        std::vector<std::string> Lines;
    };
    // ClientLeft and ClientTop print 0 in the first two cases because no Left or Top value is
    // given.
    const Case cases[] = {
        {{25, 53},
         {N("ScaleMode", 1), N("AutoRedraw", -1), N("FontTransparent", 0), N("Height", 3600), N("Width", 4800)},
         {"    AutoRedraw      =    -1   'True", "    ClientHeight    =   3600", "    ClientLeft      =   0",
          "    ClientTop       =   0", "    ClientWidth     =   4800", "    FontTransparent =   0   'False",
          "    ScaleHeight     =   3600", "    ScaleWidth      =   4800"}},
        {{25, 53},
         {N("ScaleMode", 3), N("AutoRedraw", 0), N("FontTransparent", -1), N("Height", 3600), N("Width", 4800)},
         {"    ClientHeight    =   3600", "    ClientLeft      =   0", "    ClientTop       =   0",
          "    ClientWidth     =   4800", "    ScaleHeight     =   240.000", "    ScaleMode       =   3   'Pixel",
          "    ScaleWidth      =   320.000"}},
        {{9, 35, 38, 39, 40, 42, 46, 48, 49, 50, 61, 62, 66, 67, 68, 74},
         {T("Icon", "(DEFAULT ICON)"), N("MDIChild", 0), N("KeyPreview", 0), N("LockControls", 0),
          N("WhatsThisButton", 0), N("WhatsThisHelp", 0)},
         {}},
        {{9, 38, 39, 40, 42, 46, 48, 49, 50, 61, 62, 66, 67, 68, 74},
         {N("Enabled", 0), N("MaxButton", 0), N("MinButton", 0), N("ControlBox", 0), N("HasDC", 0), N("Visible", 0),
          N("MDIChild", -1), N("KeyPreview", -1), N("ClipControls", 0), N("LockControls", -1), N("NegotiateMenus", 0),
          N("WhatsThisButton", -1), N("WhatsThisHelp", -1), N("ShowInTaskbar", 0), N("Moveable", 0)},
         {"    ClipControls    =   0   'False", "    ControlBox      =   0   'False",
          "    Enabled         =   0   'False", "    HasDC           =   0   'False",
          "    KeyPreview      =   -1   'True", "    LockControls    =   -1   'True",
          "    MaxButton       =   0   'False", "    MDIChild        =   -1   'True",
          "    MinButton       =   0   'False", "    Moveable        =   0   'False",
          "    NegotiateMenus  =   0   'False", "    ShowInTaskbar   =   0   'False",
          "    Visible         =   0   'False", "    WhatsThisButton =   -1   'True",
          "    WhatsThisHelp   =   -1   'True"}},
    };
    // Every case uses a fresh set of records through Written, so no case's lines reach another.
    for (const Case& c : cases) EXPECT_EQ(Written(kForm, c.Ids, c.Values), c.Lines);
}

// The whole write order of each form kind: every id its table has, formatted from values that
// the writer keeps.
TEST(PropertyLines, WriteOrderOfEveryFormKind) {
    // Besides the flags that differ from their defaults, the list holds each kind's own fields,
    // such as ClipBehavior 0, ScrollBars 0 and PropertyPageHasDC 0, and picture entries, so every
    // written line of each kind appears in the order compared below.
    const std::vector<Value> values = {T("Caption", "C"),
                                       N("Enabled", 0),
                                       N("ScaleMode", 3),
                                       N("AutoRedraw", -1),
                                       N("FontTransparent", 0),
                                       N("MaxButton", 0),
                                       N("MinButton", 0),
                                       N("ControlBox", 0),
                                       N("HasDC", 0),
                                       N("Visible", 0),
                                       N("MDIChild", -1),
                                       N("KeyPreview", -1),
                                       N("ClipControls", 0),
                                       N("LockControls", -1),
                                       N("NegotiateMenus", 0),
                                       N("WhatsThisButton", -1),
                                       N("WhatsThisHelp", -1),
                                       N("ShowInTaskbar", 0),
                                       N("Moveable", 0),
                                       N("ScrollBars", 0),
                                       N("AutoShowChildren", 0),
                                       N("NegotiateToolbars", 0),
                                       N("ClipBehavior", 0),
                                       N("PropertyPageHasDC", 0),
                                       N("UserDocumentHasDC", 0),
                                       T("FontName", "Arial"),
                                       P("Picture", "(BITMAP)", "\"F.frx\":053C"),
                                       P("Icon", "(ICON)", "\"F.frx\":0648"),
                                       P("MouseIcon", "(ICON)", "\"F.frx\":10C0"),
                                       P("Palette", "(GIF)", "\"F.frx\":11CC"),
                                       P("MaskPicture", "(GIF)", "\"F.frx\":12D8"),
                                       P("PropertyPages", "PP1\r", "\"U.ctx\":0000"),
                                       T("AccessKeys", "a")};
    // Formats every row id of the kind in table order, writes them, and reduces each written line
    // to its property name.
    auto names = [&](LineKind kind) {
        std::vector<int> ids;
        for (const LineRow& row : LineTableOf(kind).Rows) ids.push_back(row.Id);
        std::vector<std::string> shown;
        for (const std::string& line : Written(kind, ids, values)) {
            // Skips the indent, whose width differs between top lines and block members.
            const auto first = line.find_first_not_of(' ');
            // The name ends at the first space or "=", so "NegotiateToolbars=   0" still yields
            // NegotiateToolbars and "BeginProperty Font" yields BeginProperty.
            shown.push_back(line.substr(first, line.find_first_of(" =", first) - first));
        }
        return shown;
    };
    using Names = std::vector<std::string>;
    // The Form's expected order sorts names without regard to case, so MDIChild stands between
    // MaxButton and MinButton, and the font block stands where Font sorts, between FillStyle and
    // FontTransparent.
    EXPECT_EQ(names(kForm),
              (Names{"Appearance",    "AutoRedraw",      "BackColor",     "BorderStyle", "Caption",
                     "ClientHeight",  "ClientLeft",      "ClientTop",     "ClientWidth", "ClipControls",
                     "ControlBox",    "DrawMode",        "DrawStyle",     "DrawWidth",   "Enabled",
                     "FillColor",     "FillStyle",       "BeginProperty", "Name",        "Size",
                     "CharSet",       "Weight",          "Underline",     "Italic",      "Strikethrough",
                     "EndProperty",   "FontTransparent", "ForeColor",     "HasDC",       "HelpContextID",
                     "Icon",          "KeyPreview",      "LinkMode",      "LinkTopic",   "LockControls",
                     "MaxButton",     "MDIChild",        "MinButton",     "MouseIcon",   "MousePointer",
                     "Moveable",      "NegotiateMenus",  "OLEDropMode",   "Palette",     "PaletteMode",
                     "Picture",       "RightToLeft",     "ScaleHeight",   "ScaleMode",   "ScaleWidth",
                     "ShowInTaskbar", "StartUpPosition", "Tag",           "Visible",     "WhatsThisButton",
                     "WhatsThisHelp", "WindowState"}));
    // The MDIForm's order has no font block and no drawing, scale or border lines, since its write
    // order holds none of them.
    EXPECT_EQ(names(kMdi),
              (Names{"Appearance",    "AutoShowChildren", "BackColor",         "Caption",      "ClientHeight",
                     "ClientLeft",    "ClientTop",        "ClientWidth",       "Enabled",      "HelpContextID",
                     "Icon",          "LinkMode",         "LinkTopic",         "LockControls", "MouseIcon",
                     "MousePointer",  "Moveable",         "NegotiateToolbars", "OLEDropMode",  "Picture",
                     "RightToLeft",   "ScrollBars",       "StartUpPosition",   "Tag",          "Visible",
                     "WhatsThisHelp", "WindowState"}));
    // The UserControl's order has no Caption, and it adds AccessKeys, BackStyle, EditAtDesignTime,
    // HitBehavior, MaskColor and MaskPicture.
    EXPECT_EQ(names(kUc), (Names{"AccessKeys",
                                 "Appearance",
                                 "AutoRedraw",
                                 "BackColor",
                                 "BackStyle",
                                 "BorderStyle",
                                 "ClientHeight",
                                 "ClientLeft",
                                 "ClientTop",
                                 "ClientWidth",
                                 "ClipBehavior",
                                 "ClipControls",
                                 "DrawMode",
                                 "DrawStyle",
                                 "DrawWidth",
                                 "EditAtDesignTime",
                                 "Enabled",
                                 "FillColor",
                                 "FillStyle",
                                 "BeginProperty",
                                 "Name",
                                 "Size",
                                 "CharSet",
                                 "Weight",
                                 "Underline",
                                 "Italic",
                                 "Strikethrough",
                                 "EndProperty",
                                 "FontTransparent",
                                 "ForeColor",
                                 "HasDC",
                                 "HitBehavior",
                                 "KeyPreview",
                                 "MaskColor",
                                 "MaskPicture",
                                 "MouseIcon",
                                 "MousePointer",
                                 "OLEDropMode",
                                 "Palette",
                                 "PaletteMode",
                                 "Picture",
                                 "PropertyPages",
                                 "RightToLeft",
                                 "ScaleHeight",
                                 "ScaleMode",
                                 "ScaleWidth",
                                 "Tag"}));
    // The PropertyPage keeps the Caption and font block but has no Icon, Visible or WindowState
    // lines.
    EXPECT_EQ(names(kPp), (Names{"Appearance",   "AutoRedraw",    "BackColor",   "Caption",         "ClientHeight",
                                 "ClientLeft",   "ClientTop",     "ClientWidth", "ClipControls",    "DrawMode",
                                 "DrawStyle",    "DrawWidth",     "FillColor",   "FillStyle",       "BeginProperty",
                                 "Name",         "Size",          "CharSet",     "Weight",          "Underline",
                                 "Italic",       "Strikethrough", "EndProperty", "FontTransparent", "ForeColor",
                                 "HasDC",        "HelpContextID", "KeyPreview",  "LockControls",    "MouseIcon",
                                 "MousePointer", "OLEDropMode",   "Palette",     "PaletteMode",     "Picture",
                                 "RightToLeft",  "ScaleHeight",   "ScaleMode",   "ScaleWidth",      "Tag"}));
    // The UserDocument has no Caption, yet writes Icon, Visible, WhatsThisButton, WhatsThisHelp
    // and WindowState as the Form does.
    EXPECT_EQ(
        names(kUd),
        (Names{"Appearance",  "AutoRedraw",    "BackColor",     "ClientHeight", "ClientLeft",      "ClientTop",
               "ClientWidth", "ClipControls",  "DrawMode",      "DrawStyle",    "DrawWidth",       "FillColor",
               "FillStyle",   "BeginProperty", "Name",          "Size",         "CharSet",         "Weight",
               "Underline",   "Italic",        "Strikethrough", "EndProperty",  "FontTransparent", "ForeColor",
               "HasDC",       "Icon",          "KeyPreview",    "LockControls", "MouseIcon",       "MousePointer",
               "OLEDropMode", "Palette",       "PaletteMode",   "Picture",      "RightToLeft",     "ScaleHeight",
               "ScaleMode",   "ScaleWidth",    "Tag",           "Visible",      "WhatsThisButton", "WhatsThisHelp",
               "WindowState"}));
}

TEST(PropertyLines, KindConditionsOfTheOtherFormKinds) {
    // An MDIForm writes none of the Form's drawing, scale or font lines.
    EXPECT_EQ(Written(kMdi, {25, 64}, {N("ScaleMode", 3), N("AutoRedraw", -1), N("FontTransparent", 0)}),
              std::vector<std::string>{});
    // The UserControl's scale block writes only flags that differ from their defaults; its
    // ClipBehavior is written only as None.
    EXPECT_EQ(Written(kUc, {25, 63}, {N("ScaleMode", 1), N("ClipBehavior", 1)}), std::vector<std::string>{});
    // FormatOne fills id 63 for ClipBehavior 1 as 'Use Region, yet Write leaves it out above, so
    // this condition lies in the write step and not in formatting.
    EXPECT_EQ(Written(kUc, {63}, {N("ClipBehavior", 0)}),
              std::vector<std::string>{"    ClipBehavior    =   0   'None"});
    // The UserDocument's HasDC stands after its ForeColor.
    EXPECT_EQ(Written(kUd, {4, 70}, {N("ForeColor", 0), N("UserDocumentHasDC", 0)}),
              (std::vector<std::string>{"    ForeColor       =   &H0&", "    HasDC           =   0   'False"}));
}

// A block opens with "BeginProperty" and closes with "EndProperty" at the depth's indent, and its
// members are indented three spaces further. Unset font fields still print: Weight 400 and three
// False flags. At depth 3 on the Label, DataField and DataMember print "" though no value names
// them, and the DataFormat block opens with its class id and a trailing space. Its Type, the week
// fields and SubFormatType print 0, and LCID keeps 1033.
TEST(PropertyLines, FontAndDataFormatBlocksAtDepthOneAndThree) {
    // Only name, size and charset are set; the font rows print the remaining four lines from unset
    // fields.
    const std::vector<Value> font = {T("FontName", "Arial"), N("FontSize", 8.25), N("FontCharset", 0)};
    std::vector<Value> values = font;
    values.push_back(T("DataFormatFormat", "#"));
    // DataFormatFormat and DataFormatLCID are the only data-format values, so the block's other
    // members show what unset fields print.
    values.push_back(N("DataFormatLCID", 1033));
    EXPECT_EQ(Written(kForm, {64}, font),
              (std::vector<std::string>{"    BeginProperty Font", "       Name             =   \"Arial\"",
                                        "       Size             =   8.25", "       CharSet          =   0",
                                        "       Weight           =   400", "       Underline        =   0    'False",
                                        "       Italic           =   0    'False",
                                        "       Strikethrough    =   0    'False", "    EndProperty"}));
    // Depth 3 indents top lines by twelve spaces, eight here plus the four every line has, and
    // block members by eight more.
    const std::string i8(8, ' ');
    // Ids 33, 37, 44 and 45 come out as DataField, the DataFormat block, DataMember and the Font
    // block, in name order, whatever order they are formatted in.
    EXPECT_EQ(Written(kLabel, {33, 37, 44, 45}, values, 3),
              (std::vector<std::string>{i8 + "    DataField       =  \"\"",
                                        i8 + "    BeginProperty DataFormat {6D835690-900B-11D0-9484-00A0C91110ED} ",
                                        i8 + i8 + "    Type            =  0",
                                        i8 + i8 + "    Format          =  \"#\"",
                                        i8 + i8 + "    HaveTrueFalseNull= 0",
                                        i8 + i8 + "    FirstDayOfWeek  =   0",
                                        i8 + i8 + "    FirstWeekOfYear =   0",
                                        i8 + i8 + "    LCID            =  1033",
                                        i8 + i8 + "    SubFormatType   =  0",
                                        i8 + "    EndProperty",
                                        i8 + "    DataMember      =  \"\"",
                                        i8 + "    BeginProperty Font",
                                        i8 + "       Name             =  \"Arial\"",
                                        i8 + "       Size             =  8.25",
                                        i8 + "       CharSet          =  0",
                                        i8 + "       Weight           =  400",
                                        i8 + "       Underline        =  0    'False",
                                        i8 + "       Italic           =  0    'False",
                                        i8 + "       Strikethrough    =  0    'False",
                                        i8 + "    EndProperty"}));
    // Without their name or format line the blocks are left out whole.
    EXPECT_TRUE(Written(kLabel, {}, values, 2).empty());
}

// At depth 2 every row of the Label is formatted from few values, and every one of them writes a
// line, since rows the values do not name print fixed or default text. The two block pairs stand
// where DataFormat and Font sort, after DataField and after Enabled.
TEST(PropertyLines, LabelWritesEveryFilledSlotInItsOrder) {
    std::vector<int> ids;
    // The ids come from the table itself, so a row added to the table also shows up in this list.
    for (const LineRow& row : LineTableOf(kLabel).Rows) ids.push_back(row.Id);
    const auto lines = Written(kLabel, ids,
                               {T("FontName", "Arial"), T("DataFormatFormat", "#"),
                                P("DragIcon", "(ICON)", "\"F.frx\":13E4"), P("MouseIcon", "(ICON)", "\"F.frx\":10C0")},
                               2);
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        // Every written line, block members included, starts with the depth-2 indent.
        ASSERT_TRUE(line.starts_with("    ")) << line;
        // Top lines begin their names at the ninth column, so a line with a ninth space is a block
        // member and is skipped.
        if (line.starts_with("         ")) continue;  // the members of the blocks
        // The name runs from the ninth column to the first space or "=".
        names.push_back(line.substr(8, line.find_first_of(" =", 8) - 8));
    }
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Alignment", "Appearance",  "AutoSize",      "BackColor",     "BackStyle",   "BorderStyle",
                         "Caption",   "DataField",   "BeginProperty", "EndProperty",   "DataMember",  "DataSource",
                         "DragIcon",  "DragMode",    "Enabled",       "BeginProperty", "EndProperty", "ForeColor",
                         "Height",    "Index",       "Left",          "LinkItem",      "LinkMode",    "LinkTimeout",
                         "LinkTopic", "MouseIcon",   "MousePointer",  "OLEDropMode",   "RightToLeft", "TabIndex",
                         "Tag",       "ToolTipText", "Top",           "UseMnemonic",   "Visible",     "WhatsThisHelpID",
                         "Width",     "WordWrap"}));
}

// A fresh set of records writes nothing. Format keeps the text made at the time of the call, so a
// later change to the record is not seen until the row is formatted again, and a second Format of
// the same id replaces the first. Clear empties the kind again.
TEST(PropertyLines, RecordsStartEmptyAndKeepTheLastFormat) {
    PropertyLineRecords lines;
    OutputList list;
    // No Clear call precedes this Write, so records start empty without one.
    lines.Write(kLabel, 2, list, {});
    EXPECT_TRUE(list.Empty()) << "a stream of only the end code gives no lines";

    PropertyRecord record = RecordOf(kLabel, {T("Caption", "one")});
    lines.Format(kLabel, 1, record, 2);
    record.SetText("Caption", "two");
    lines.Format(kLabel, 1, record, 2);
    // The record changes but the stored line was already made from "two".
    record.SetText("Caption", "three");  // not formatted again: the line keeps "two"
    lines.Write(kLabel, 2, list, {});
    // At depth 2 the Label line carries eight spaces of indent and two after the "=".
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"        Caption         =  \"two\""});

    lines.Clear(kLabel);
    // The list keeps what Write appended before, so it is emptied to show that the cleared records
    // add nothing.
    list.Clear();
    lines.Write(kLabel, 2, list, {});
    EXPECT_TRUE(list.Empty());
}

// Form kinds and control kinds each map to a line kind; Designer and External have no line table
// and map to std::nullopt.
TEST(PropertyLines, LineKindsOfFormAndControlKinds) {
    EXPECT_EQ(LineKindOf(FormKind::Form), LineKind::Form);
    EXPECT_EQ(LineKindOf(FormKind::MdiForm), LineKind::MdiForm);
    EXPECT_EQ(LineKindOf(FormKind::UserControl), LineKind::UserControl);
    EXPECT_EQ(LineKindOf(FormKind::PropertyPage), LineKind::PropertyPage);
    EXPECT_EQ(LineKindOf(FormKind::UserDocument), LineKind::UserDocument);
    EXPECT_EQ(LineKindOf(FormKind::Designer), std::nullopt);
    EXPECT_EQ(LineKindOf(ControlKind::Label), LineKind::Label);
    EXPECT_EQ(LineKindOf(ControlKind::TextBox), LineKind::TextBox);
    EXPECT_EQ(LineKindOf(ControlKind::Ole), LineKind::Ole);
    EXPECT_EQ(LineKindOf(ControlKind::External), std::nullopt);
}

// The tables' sizes and their first and last rows, so that a lost or added row shows.
TEST(PropertyLines, TableSizesAndEnds) {
    // Rows counts table rows, First and Last are the ids at its two ends, and Steps is the size of
    // its write Order.
    struct Case {
        LineKind Kind;
        std::size_t Rows;
        int First;
        int Last;
        std::size_t Steps;
    };
    // Steps may exceed Rows because one row can fill several slots, as the Form's ids 25 and 53
    // do, or fall short of it, as for the MDIForm: 44 rows but only 27 steps, since rows such as
    // 25 and 64 fill slots that its Order never writes.
    const Case cases[] = {{kForm, 42, 1, 74, 51}, {kMdi, 44, 1, 74, 27}, {kUc, 32, 3, 92, 42},
                          {kPp, 25, 1, 73, 34},   {kUd, 28, 3, 73, 37},  {kLabel, 33, 1, 45, 36}};
    for (const Case& c : cases) {
        const LineTable& table = LineTableOf(c.Kind);
        // ASSERT, because front() and back() below need a non-empty table.
        ASSERT_EQ(table.Rows.size(), c.Rows) << table.Kind;
        EXPECT_EQ(table.Rows.front().Id, c.First) << table.Kind;
        EXPECT_EQ(table.Rows.back().Id, c.Last) << table.Kind;
        // SlotIndex gives a negative value for a slot no row fills; the loop below checks that
        // only Place steps name such a slot.
        EXPECT_EQ(table.Order.size(), c.Steps) << table.Kind;
        // A Place stands for a line the run adds; every other step writes a slot a row fills.
        for (const WriteStep& step : table.Order)
            EXPECT_EQ(table.SlotIndex(step.Slot) >= 0, step.Kind != Block::Place) << table.Kind << " " << step.Slot;
    }
}

// ScaleHeight and ScaleWidth are the size inside the border in the scale's unit. The size is first
// taken in whole pixels of 15 twips: 1848 is 123 pixels, 1845 twips. A 3D border takes two pixels
// each side, 3660 - 60 = 3600; a flat one takes one, (8940 - 30) / 15 = 594.000. Under a user
// scale the size divides by the twips per unit, 4000 / -500.625 and 5000 / 499.5, and the results
// are written as -8 and 10.
TEST(PropertyLines, APictureBoxScalesTheSizeInsideItsBorder) {
    const struct {
        double BorderStyle, Appearance, ScaleMode, Height, Width;
        const char* ScaleHeight;
        const char* ScaleWidth;
        // Both default to 0, so the first four cases, which use no user scale, leave them out of
        // their initialisers.
        double TwipsPerUnitX = 0, TwipsPerUnitY = 0;
    } cases[] = {
        {1, 1, 1, 3660, 4860, "3600", "4800"},               // a 3D border: two pixels each side
        {1, 0, 3, 8940, 12060, "594.000", "802.000"},        // a flat border: one pixel each side
        {0, 1, 1, 855, 855, "855", "855"},                   // no border
        {1, 1, 1, 1848, 1848, "1785", "1785"},               // 123 whole pixels of 15 outside
        {0, 1, 0, 4000, 5000, "-8", "10", 499.5, -500.625},  // a user scale whose vertical axis runs up
    };
    for (const auto& c : cases) {
        // Each case formats the PictureBox rows 5, 26, 36 and 59 from one record, which holds the
        // border, appearance, scale and size values together.
        const std::vector<std::string> lines =
            Written(LineKind::PictureBox, {5, 26, 36, 59},
                    {N("BorderStyle", c.BorderStyle), N("Appearance", c.Appearance), N("ScaleMode", c.ScaleMode),
                     N("Height", c.Height), N("Width", c.Width), N("TwipsPerUnitX", c.TwipsPerUnitX),
                     N("TwipsPerUnitY", c.TwipsPerUnitY)});
        // Returns the first written line that contains the name, or an empty string when none
        // does, so the ends_with checks below then fail and print an empty line.
        const auto line = [&](std::string_view name) {
            for (const std::string& written : lines)
                if (written.find(name) != std::string::npos) return written;
            return std::string();
        };
        // The expected text is matched after a space, so only the whole value at the end of the
        // line counts.
        EXPECT_TRUE(line("ScaleHeight").ends_with(std::string(" ") + c.ScaleHeight)) << line("ScaleHeight");
        EXPECT_TRUE(line("ScaleWidth").ends_with(std::string(" ") + c.ScaleWidth)) << line("ScaleWidth");
    }
}
