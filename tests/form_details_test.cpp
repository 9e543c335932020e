// Object Details of form data: the property lines of the five form kinds and the Label, their
// Verbose listings, offset lines, the spill, and the sign fix of positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "formdata/RecordFields.h"
#include "formdata/SingleFromBits.h"
#include "platform/store/MemoryFileStore.h"
#include "sourcefiles/CompositeFiles.h"
#include "target/output/DataFormatLines.h"
#include "target/output/DisplayRows.h"
#include "target/output/PropertyDisplay.h"
#include "target/output/Report.h"
#include "tests/UnclaimedMemoryFolder.h"

using namespace redere6;

namespace {

// Object kinds a case can build: the six form kinds, the Label, and Unread, a control kind that
// the constructor maps to ControlKind::External and that has no display table of its own.
enum class Shown { Form, MdiForm, UserControl, PropertyPage, UserDocument, Designer, Label, Unread };

// Maps a case kind to the FormKind the place carries. Label and Unread fall through the default to
// FormKind::Form; for those two, FormLevel is false.
FormKind FormKindOf(Shown kind) {
    switch (kind) {
        case Shown::MdiForm: return FormKind::MdiForm;
        case Shown::UserControl: return FormKind::UserControl;
        case Shown::PropertyPage: return FormKind::PropertyPage;
        case Shown::UserDocument: return FormKind::UserDocument;
        case Shown::Designer: return FormKind::Designer;
        default: return FormKind::Form;
    }
}

// Only these two kinds take the Label record field set and clear FormLevel; every other kind is
// form level.
bool IsControl(Shown kind) { return kind == Shown::Label || kind == Shown::Unread; }

// One preset property. Field names the record field, and the variant alternative chooses between
// SetNumber for a double and SetText for a string when the Object constructor applies it.
struct Setting {
    std::string_view Field;
    std::variant<double, std::string> Value;
};

using Lines = std::vector<std::string>;

// One object being read: its record and the place the display reads.
struct Object {
    // Builds the record from the field set of the kind and applies the settings over it. It also
    // fixes the place every test reads: owner "Owner", depth 1, and property offset 1234, which
    // offset lines show as 1234/4D2. The Label sign cases show what LongPositions does: a Label
    // with it off handles Left and Top on 16 bits, and a Label with it on handles them on 32 bits.
    explicit Object(Shown kind, std::vector<Setting> settings = {}, bool longPositions = false)
        : record(IsControl(kind) ? LabelRecordFields() : FormRecordFields()),
          place{.FormLevel = !IsControl(kind),
                .Form = FormKindOf(kind),
                .Control = kind == Shown::Unread ? ControlKind::External : ControlKind::Label,
                .Record = record,
                .OwnerName = "Owner",
                .Depth = 1,
                .PropertyOffset = FileOffset(1234),
                .LongPositions = longPositions,
                .DataFormat = dataFormat,
                .Font = font} {
        // Settings are applied in order over the defaults of the field set, so a repeated field
        // keeps its last value. Unset fields show the defaults seen in the listings, such as
        // Caption Form1 or Label1.
        for (const Setting& setting : settings) {
            if (const double* number = std::get_if<double>(&setting.Value))
                record.SetNumber(setting.Field, *number);
            else
                record.SetText(setting.Field, std::get<std::string>(setting.Value));
        }
    }
    // These members are declared before place because members are built in declaration order, so
    // record, dataFormat and font exist when the initializer of place names them. The sign test
    // expects the display's position fixes to be readable here afterwards.
    PropertyRecord record;
    // Label id 45 shows this block. At its default it yields the single line "DataFormat, Type:
    // General". The offset test changes Type and SubFormatType on it in place.
    DataFormatBlock dataFormat;
    FontBlock font;
    // This is what ShowProperty and ShowAllProperties read. Tests change its PropertyOffset and
    // Record directly between calls.
    StreamPlace place;
};

// Each test gets fresh outputs, options and an in-memory file store. ctx binds them together, so
// setting an option inside a test changes what every later call through ctx does.
class FormDetailsTest : public ::testing::Test {
protected:
    RunOutputs outputs;
    RunOptions options;
    MemoryFileStore files;
    OutputContext ctx{outputs, options, files};
    testsupport::UnclaimedMemoryFolder folder;

    // Opens report.txt in the folder with Create before every test. The spill test reads that file
    // back through folder.Files() to see the lines that were written out.
    void SetUp() override { ctx.Report = files.Open({folder, "report.txt"}, WriteAt::Create); }

    // Clears the details first, so the returned lines are only those of this one call. EXPECT
    // rather than ASSERT means a call that returns an error still hands back its lines for the
    // comparison that follows. shownKind is the kind text that selects among rows sharing an id,
    // such as SDI, MDI, UC, AXD, PP, DOB or LIB, or empty.
    Lines Shows(Object& object, std::uint8_t id, std::string_view shownKind = "") {
        outputs.ObjectDetails.Clear();
        EXPECT_EQ(ShowProperty(ctx, object.place, id, shownKind), RunError::None) << "id " << int{id};
        return outputs.ObjectDetails.Lines();
    }
};

// Kind builds the object, Id and ShownKind go to ShowProperty, and Expected is the exact line
// list. Only one Label position case sets LongPositions.
struct Case {
    Shown Kind;
    std::uint8_t Id;
    std::string_view ShownKind;
    std::vector<Setting> Settings;
    Lines Expected;
    bool LongPositions = false;
};

// The user-document case for id 78 expects this value to show as 10, so that field is read through
// SingleFromBits. The pattern differs only in the sign bit from 0xC1200000, which the
// SingleFromBits test expects as -10.
constexpr double kPattern10 = 0x41200000;

// Every row of every table, with the enumerations' listed values and their fallback.
const std::vector<Case>& Cases() {
    using enum Shown;
    // Built once on the first call and shared by two tests. Cases with empty Settings pin
    // defaults; the others pin a listed value or a fallback. For example, MousePointer 16 shows "0
    // - Default", OLEDropMode 2 shows "0 - None", and ScaleMode 9 shows "7 - Centimeter". The
    // Caption string is built with length 12 so its embedded NUL survives: the NUL is dropped, and
    // CR LF become <CR><LF>.
    static const std::vector<Case> cases = {
        {Form, 255, "SDI", {{"Name", std::string("frmMain")}}, {"Name: frmMain (SDI)"}},
        {UserDocument, 255, "DOB", {}, {"Name: Form1 (DOB)"}},
        {Designer, 255, "LIB", {{"Name", std::string("DataEnvironment1")}}, {"Name: DataEnvironment1 (LIB)"}},
        {UserControl, 91, "", {{"AccessKeys", std::string("ab")}}, {"AccessKeys: ab"}},
        {Form, 65, "", {{"Appearance", 0.0}}, {"Appearance: 0 - Flat"}},
        {Form, 65, "", {{"Appearance", 5.0}}, {"Appearance: 1 - 3D"}},
        {MdiForm, 60, "", {{"AutoShowChildren", 0.0}}, {"AutoShowChildren: False"}},
        {Form, 25, "", {}, {"ScaleMode: 1 - Twip", "FontTransparent: True", "AutoRedraw: False"}},
        {Form,
         25,
         "",
         {{"ScaleMode", 0.0}, {"FontTransparent", 1.0}, {"AutoRedraw", -1.0}},
         {"ScaleMode: 0 - User", "FontTransparent: False", "AutoRedraw: True"}},
        {Form,
         25,
         "",
         {{"ScaleMode", 6.0}},
         {"ScaleMode: 6 - Millimeter", "FontTransparent: True", "AutoRedraw: False"}},
        {Form,
         25,
         "",
         {{"ScaleMode", 9.0}},
         {"ScaleMode: 7 - Centimeter", "FontTransparent: True", "AutoRedraw: False"}},
        {Form, 3, "", {}, {"BackColor: &H8000000F"}},
        {UserControl, 87, "", {{"BackStyle", 0.0}}, {"BackStyle: 0 - Transparent"}},
        {UserControl, 87, "", {}, {"BackStyle: 1 - Opague"}},
        {Form, 34, "", {}, {"BorderStyle: 2 - Sizable"}},
        {Form, 34, "", {{"BorderStyle", 3.0}}, {"BorderStyle: 3 - Fixed Dialog"}},
        {Form, 34, "", {{"BorderStyle", 4.0}}, {"BorderStyle: 4 - Fixed ToolWIndow"}},
        {Form, 34, "", {{"BorderStyle", 5.0}}, {"BorderStyle: 5 - Sizable ToolWIndow"}},
        {UserControl, 89, "", {{"UserControlBorderStyle", 1.0}}, {"BorderStyle: 1 - Fixed Single"}},
        {UserControl, 89, "", {{"UserControlBorderStyle", 2.0}}, {"BorderStyle: "}},
        {Form, 1, "", {{"Caption", std::string("Two\r\nlines\0!", 12)}}, {"Caption: Two<CR><LF>lines!"}},
        {MdiForm, 63, "MDI", {{"NegotiateToolbars", 0.0}}, {"NegotiateToolbar: False"}},
        {UserControl, 63, "UC", {{"ClipBehavior", 0.0}}, {"ClipBehavior: 0 - None"}},
        {UserControl, 63, "UC", {}, {"ClipBehavior: 1 - Use Region"}},
        {Form, 50, "", {{"ClipControls", 0.0}}, {"ClipControls: False"}},
        {UserDocument, 77, "", {{"ContinuousScroll", 0.0}}, {"Continuous Scroll: False"}},
        {Form, 40, "", {{"ControlBox", 0.0}}, {"ControlBox: False"}},
        {Form, 31, "", {}, {"DrawMode: 13 - Copy Pen"}},
        {Form, 31, "", {{"DrawMode", 1.0}}, {"DrawMode: 1 - Blackness"}},
        {Form, 31, "", {{"DrawMode", 14.0}}, {"DrawMode: 14 - Merge Pen Not"}},
        {Form, 31, "", {{"DrawMode", 16.0}}, {"DrawMode: 16 - Whiteness"}},
        {Form, 27, "", {}, {"DrawStyle: 0 - Solid"}},
        {Form, 27, "", {{"DrawStyle", 6.0}}, {"DrawStyle: 6 - Inside Solid"}},
        {Form, 28, "", {{"DrawWidth", 3.0}}, {"DrawWidth: 3"}},
        {UserControl, 9, "", {{"Enabled", 0.0}}, {"Enabled: False"}},
        {UserControl, 92, "", {{"EditAtDesignTime", -1.0}}, {"EditAtDesignTime: True"}},
        {Form, 30, "", {}, {"FillColor: &H0"}},
        {Form, 30, "", {{"FillColor", 12648447.0}}, {"FillColor: &HC0FFFF"}},
        {Form, 29, "", {}, {"FillStyle: 1 - Transparent"}},
        {Form, 29, "", {{"FillStyle", 0.0}}, {"FillStyle: 0 - Solid"}},
        {Form, 29, "", {{"FillStyle", 7.0}}, {"FillStyle: 7 - Diagonal Cross"}},
        {Form,
         64,
         "",
         {},
         {"Font: MS Sans Serif", "   Italic: False", "   Underline: False", "   Strikethrough: False", "   Size: 8",
          "   Bold: False", "   CharacterSet: 255"}},
        {Form,
         64,
         "",
         {{"FontName", std::string("Tahoma")},
          {"FontSize", 8.25},
          {"FontItalic", 1.0},
          {"FontUnderline", -1.0},
          {"FontStrikethrough", -1.0},
          {"FontBold", 1.0},
          {"FontCharset", 204.0}},
         {"Font: Tahoma", "   Italic: True", "   Underline: True", "   Strikethrough: True", "   Size: 8.25",
          "   Bold: True", "   CharacterSet: 204"}},
        {Form, 4, "", {}, {"ForeColor: &H80000012"}},
        {Form, 42, "", {{"HasDC", 0.0}}, {"HasDC: False"}},
        {Form,
         53,
         "SDI",
         {{"Left", 4294967096.0}, {"Top", 4294967295.0}},
         {"Left: -200", "Top: -1", "Width: 4800", "Height: 3600"}},
        {MdiForm,
         53,
         "MDI",
         {{"Left", 2147483648.0}, {"Top", 2147483649.0}},
         {"Left: 2147483648", "Top: -2147483647", "Width: 4800", "Height: 3600"}},
        {UserControl,
         53,
         "UC",
         {{"Left", 4294967096.0}},
         {"Left: 4294967096", "Top: 0", "Width: 4800", "Height: 3600"}},
        {PropertyPage, 53, "", {{"Top", 40000.0}}, {"Left: 0", "Top: 40000", "Width: 4800", "Height: 3600"}},
        {UserDocument,
         53,
         "AXD",
         {{"Left", 10.0}, {"Top", 4294967295.0}, {"Width", 300.0}, {"Height", 200.0}},
         {"ScaleLeft: 10", "ScaleTop: 4294967295", "Width: 300", "Height: 200"}},
        {PropertyPage, 51, "", {{"HelpContextID", 12345.0}}, {"HelpContextID: 12345"}},
        {UserControl, 78, "UC", {}, {"PropertyPages: (None)"}},
        {UserControl,
         78,
         "UC",
         {{"PropertyPages", std::string("General\rColors\r")}},
         {"PropertyPages: General", "PropertyPages: Colors"}},
        {UserDocument, 78, "AXD", {{"HScrollSmallChange", kPattern10}}, {"HScrollSmallChange: 10"}},
        {UserDocument, 35, "", {{"Icon", std::string("(ICON)")}}, {"Icon: (ICON)"}},
        {Form, 49, "", {{"KeyPreview", -1.0}}, {"KeyPreview: True"}},
        {Form, 49, "", {{"KeyPreview", 1.0}}, {"KeyPreview: False"}},
        {Form, 37, "", {{"LinkMode", 1.0}}, {"LinkMode: 1 - Source"}},
        {Form, 37, "", {}, {"LinkMode: 0 - None"}},
        {Form, 36, "", {}, {"LinkTopic: Form1"}},
        {UserControl, 61, "", {{"LockControls", -1.0}}, {"Lock Controls: True"}},
        {UserControl, 43, "", {}, {"MaskColor: &H8000000F"}},
        {UserControl, 44, "", {}, {"MaskPicture: (NONE)"}},
        {Form, 38, "", {{"MaxButton", 0.0}}, {"MaxButton: False"}},
        {Form, 48, "", {{"MDIChild", -1.0}}, {"MDIChild: True"}},
        {Form, 39, "", {{"MinButton", 0.0}}, {"MinButton: False"}},
        {Form, 59, "", {{"MouseIcon", std::string("(CURSOR)")}}, {"MouseIcon: (CURSOR)"}},
        {Form, 11, "", {}, {"MousePointer: 0 - Default"}},
        {Form, 11, "", {{"MousePointer", 3.0}}, {"MousePointer: 3 - I-Beam"}},
        {Form, 11, "", {{"MousePointer", 13.0}}, {"MousePointer: 13 - Arrow and Hourglass"}},
        {Form, 11, "", {{"MousePointer", 99.0}}, {"MousePointer: 99 - Custom"}},
        {Form, 11, "", {{"MousePointer", 16.0}}, {"MousePointer: 0 - Default"}},
        {UserControl, 74, "UC", {}, {"HitBehavior: 1 - Use Region"}},
        {UserControl, 74, "UC", {{"HitBehavior", 0.0}}, {"HitBehavior: 0 - None"}},
        {UserControl, 74, "UC", {{"HitBehavior", 2.0}}, {"HitBehavior: 2 - Use Paint"}},
        {Form, 74, "SDI", {{"Moveable", 0.0}}, {"Moveable: False"}},
        {Form, 62, "", {{"NegotiateMenus", 0.0}}, {"NegotiateMenus: False"}},
        {Form, 71, "", {{"OLEDropMode", 1.0}}, {"OLEDropMode: 1 - Manual"}},
        {Form, 71, "", {{"OLEDropMode", 2.0}}, {"OLEDropMode: 0 - None"}},
        {Form, 72, "", {}, {"Palette: (NONE)"}},
        {Form, 73, "", {}, {"PaletteMode: 0 - Halftone"}},
        {Form, 73, "", {{"PaletteMode", 1.0}}, {"PaletteMode: 1 - UseZOrder"}},
        {Form, 73, "", {{"PaletteMode", 4.0}}, {"PaletteMode: 4 - None"}},
        {UserDocument, 76, "", {}, {"ScrollBars: 3 - Both"}},
        {UserDocument, 76, "", {{"UserDocumentScrollBars", 1.0}}, {"ScrollBars: 1 - Horizontal"}},
        {Form, 33, "", {{"Picture", std::string("(BITMAP)")}}, {"Picture: (BITMAP)"}},
        {Form, 69, "", {{"RightToLeft", -1.0}}, {"RightToLeft: True"}},
        {MdiForm, 12, "", {{"ScrollBars", 0.0}}, {"ScrollBars: False"}},
        {Form, 68, "", {{"ShowInTaskbar", 0.0}}, {"ShowInTaskbar: False"}},
        {Form, 70, "SDI", {}, {"StartUpPosition: 3 - Windows Default"}},
        {MdiForm, 70, "MDI", {{"StartUpPosition", 2.0}}, {"StartUpPosition: 2 - CenterScreen"}},
        {UserControl, 70, "UC", {{"UserControlHasDC", 0.0}}, {"HasDC: False"}},
        {UserDocument, 70, "AXD", {{"UserDocumentHasDC", 0.0}}, {"HasDC: False"}},
        {PropertyPage, 70, "PP", {{"PropertyPageHasDC", 0.0}}, {"HasDC: False"}},
        {Form, 47, "", {{"Tag", std::string("a tag")}}, {"Tag: a tag"}},
        {Form, 46, "", {{"Visible", 0.0}}, {"Visible: False"}},
        {UserDocument, 79, "", {}, {"VScrollSmallChange: 225"}},
        {Form, 66, "", {{"WhatsThisButton", -1.0}}, {"WhatsThisButton: True"}},
        {Form, 67, "", {{"WhatsThisHelp", -1.0}}, {"WhatsThisHelp: True"}},
        {Form, 10, "", {}, {"WindowState: 0 - Normal"}},
        {Form, 10, "", {{"WindowState", 2.0}}, {"WindowState: 2 - Maximized"}},

        {Label, 255, "", {{"Name", std::string("lblTitle")}}, {"Name: lblTitle"}},
        {Label, 1, "", {}, {"Caption: Label1"}},
        {Label, 2, "", {}, {"Index: "}},
        {Label, 2, "", {{"Index", 3.0}}, {"Index: 3"}},
        {Label, 3, "", {}, {"BackColor: &H8000000F"}},
        {Label, 4, "", {}, {"ForeColor: &H80000012"}},
        {Label,
         5,
         "",
         {{"Left", 65526.0}, {"Top", 32768.0}, {"Width", 1200.0}, {"Height", 255.0}},
         {"Left: -10", "Top: 32768", "Height: 255", "Width: 1200"}},
        {Label, 5, "", {{"Left", 32769.0}, {"Top", 32769.0}}, {"Left: -32767", "Top: -32767", "Height: 0", "Width: 0"}},
        {Label,
         5,
         "",
         {{"Left", 4294967286.0}, {"Top", 40000.0}, {"Width", 70000.0}},
         {"Left: -10", "Top: 40000", "Height: 0", "Width: 70000"},
         true},
        {Label, 9, "", {{"Enabled", 0.0}}, {"Enabled: False"}},
        {Label, 10, "", {{"Visible", 0.0}}, {"Visible: False"}},
        {Label, 11, "", {{"MousePointer", 98.0}}, {"MousePointer: 0 - Default"}},
        {Label, 11, "", {{"MousePointer", 15.0}}, {"MousePointer: 15 - Size All"}},
        {Label, 18, "", {{"TabIndex", 7.0}}, {"TabIndex: 7"}},
        {Label, 19, "", {}, {"BorderStyle: 0 - None"}},
        {Label, 19, "", {{"BorderStyle", 1.0}}, {"BorderStyle: 1 - Fixed Single"}},
        {Label, 20, "", {}, {"Alignment: 0 - Left Justify"}},
        {Label, 20, "", {{"Alignment", 1.0}}, {"Alignment: 1 - Right Justify"}},
        {Label, 20, "", {{"Alignment", 2.0}}, {"Alignment: 2 - Center"}},
        {Label, 21, "", {{"LinkTopic", std::string("Excel|Sheet1")}}, {"LinkTopic: Excel|Sheet1"}},
        {Label, 22, "", {{"LinkItem", std::string("R1C1")}}, {"LinkItem: R1C1"}},
        {Label, 23, "", {}, {"LinkMode: 0 - None"}},
        {Label, 23, "", {{"LinkMode", 2.0}}, {"LinkMode: 2 - Manual"}},
        {Label, 23, "", {{"LinkMode", 3.0}}, {"LinkMode: 3 - Notify"}},
        {Label, 24, "", {{"AutoSize", -1.0}}, {"AutoSize: True"}},
        {Label, 26, "", {}, {"Dragmode: 0 - Manual"}},
        {Label, 26, "", {{"DragMode", 1.0}}, {"Dragmode: 1 - Automatic"}},
        {Label, 27, "", {}, {"DragIcon: (None)"}},
        {Label, 28, "", {}, {"LinkTimeout: 50"}},
        {Label, 29, "", {{"Tag", std::string("x")}}, {"Tag: x"}},
        {Label, 30, "", {{"WordWrap", -1.0}}, {"WordWrap: True"}},
        {Label, 30, "", {{"WordWrap", 1.0}}, {"WordWrap: False"}},
        {Label, 31, "", {{"BackStyle", 255.0}}, {"BackStyle: 0 - Transparent"}},
        {Label, 31, "", {{"BackStyle", 0.0}}, {"BackStyle: 1 - Opague"}},
        {Label, 32, "", {{"DataSource", std::string("Data1")}}, {"DataSource: Data1"}},
        {Label, 33, "", {{"DataField", std::string("Name")}}, {"DataField: Name"}},
        {Label, 35, "", {{"MouseIcon", std::string("(ICON)")}}, {"MouseIcon: (ICON)"}},
        {Label, 36, "", {{"UseMnemonic", 0.0}}, {"UseMnemonic: False"}},
        {Label,
         37,
         "",
         {},
         {"Font: MS Sans Serif", "   Italic: False", "   Underline: False", "   Strikethrough: False", "   Size: 8",
          "   Bold: False", "   CharacterSet: -1"}},
        {Label,
         37,
         "",
         {{"FontSize", 9.75}, {"FontItalic", -1.0}, {"FontBold", 1.0}, {"FontCharset", 238.0}},
         {"Font: MS Sans Serif", "   Italic: True", "   Underline: False", "   Strikethrough: False", "   Size: 9.75",
          "   Bold: False", "   CharacterSet: 238"}},
        {Label,
         37,
         "",
         {{"FontBold", -1.0}, {"FontUnderline", 1.0}},
         {"Font: MS Sans Serif", "   Italic: False", "   Underline: True", "   Strikethrough: False", "   Size: 8",
          "   Bold: True", "   CharacterSet: -1"}},
        {Label, 38, "", {{"WhatsThisHelpID", 74565.0}}, {"WhatsThisHelp: &H12345"}},
        {Label, 39, "", {{"Appearance", 0.0}}, {"Appearance: 0 - Flat"}},
        {Label, 41, "", {{"RightToLeft", -1.0}}, {"RightToLeft: True"}},
        {Label, 42, "", {{"ToolTipText", std::string("tip")}}, {"ToolTipText: tip"}},
        {Label, 43, "", {{"OLEDropMode", 1.0}}, {"OLEDropMode: 1 - Manual"}},
        {Label, 44, "", {{"DataMember", std::string("Cmd")}}, {"DataMember: Cmd"}},
        {Label, 45, "", {}, {"DataFormat, Type: General"}},
    };
    return cases;
}

TEST_F(FormDetailsTest, EveryRowShowsItsLines) {
    // The same id can select different rows by kind text. Id 63 is NegotiateToolbars under MDI and
    // ClipBehavior under UC, and id 70 is StartUpPosition for SDI and MDI but HasDC for UC, AXD
    // and PP. Such cases must carry their kind text, or they check another row.
    for (const Case& c : Cases()) {
        // A fresh Object for each case keeps settings and sign fixes from leaking between cases.
        // Label positions list Height before Width. Without LongPositions they are signed on 16
        // bits: 65526 shows -10, 32768 stays, and 32769 shows -32767.
        Object object(c.Kind, c.Settings, c.LongPositions);
        // The message names the id and kind text of a failing case.
        EXPECT_EQ(Shows(object, c.Id, c.ShownKind), c.Expected) << "id " << int{c.Id} << " " << c.ShownKind;
    }
}

// A row nobody tests is a row whose text nobody checked.
TEST_F(FormDetailsTest, EveryRowOfEveryTableHasACase) {
    // Display is the table, and Kinds lists the case kinds counted against it. All six form kinds
    // are checked against the table returned for FormKind::Form.
    struct Table {
        const KindDisplay* Display;
        std::vector<Shown> Kinds;
    };
    const Table tables[] = {
        {FormKindDisplay(FormKind::Form),
         {Shown::Form, Shown::MdiForm, Shown::UserControl, Shown::PropertyPage, Shown::UserDocument, Shown::Designer}},
        {ControlKindDisplay(ControlKind::Label), {Shown::Label}},
    };
    for (const Table& table : tables) {
        // ASSERT ends the test on a missing table, since the loops below dereference it.
        ASSERT_NE(table.Display, nullptr);
        // The run of rows a case's kind text selects: the first row of its id that serves the text.
        const auto selected = [&](const Case& c) {
            // ShownKindBit turns the case's kind text into a mask bit, and a row marked
            // kAnyShownKind serves every text. find_if stops at the first matching row in table
            // order, which is the row ShowProperty would be expected to pick.
            const std::uint8_t bit = ShownKindBit(c.ShownKind);
            return std::ranges::find_if(table.Display->Rows, [&](const DisplayRow& row) {
                return row.Id == c.Id && (row.ShownKinds == kAnyShownKind || (row.ShownKinds & bit) != 0);
            });
        };
        for (const DisplayRow& row : table.Display->Rows) {
            const bool covered = std::ranges::any_of(Cases(), [&](const Case& c) {
                // Only cases whose kind belongs to this table and whose id equals the row's id can
                // cover it.
                if (std::ranges::find(table.Kinds, c.Kind) == table.Kinds.end() || c.Id != row.Id) return false;
                const auto first = selected(c);
                // A row counts as covered when a case's selected row has the same ShownKinds mask.
                // Masks are compared rather than row addresses, so two rows with equal id and
                // equal mask are covered by one case.
                return first != table.Display->Rows.end() && first->ShownKinds == row.ShownKinds;
            });
            // The message names the table's kind, the id and the row's label, so a missing case
            // can be written straight from it.
            EXPECT_TRUE(covered) << table.Display->Kind << " id " << int{row.Id} << " " << row.Label;
        }
    }
}

// Texts the reports have always shown, misspellings included: nobody corrects them.
TEST_F(FormDetailsTest, FixedTextsKeepTheirSpelling) {
    // Each pin is checked by the presence of one line, not by whole-list equality, so its Expected
    // list stays empty. Several pins use defaults, such as "Lock Controls: False" from an unset
    // Form.
    const std::pair<Case, std::string> pins[] = {
        {{Shown::Label, 26, "", {{"DragMode", 1.0}}, {}}, "Dragmode: 1 - Automatic"},
        {{Shown::Label, 31, "", {}, {}}, "BackStyle: 1 - Opague"},
        {{Shown::UserControl, 87, "", {}, {}}, "BackStyle: 1 - Opague"},
        {{Shown::Form, 34, "", {{"BorderStyle", 4.0}}, {}}, "BorderStyle: 4 - Fixed ToolWIndow"},
        {{Shown::Form, 34, "", {{"BorderStyle", 5.0}}, {}}, "BorderStyle: 5 - Sizable ToolWIndow"},
        {{Shown::MdiForm, 63, "MDI", {}, {}}, "NegotiateToolbar: True"},
        {{Shown::UserDocument, 77, "", {}, {}}, "Continuous Scroll: True"},
        {{Shown::Form, 61, "", {}, {}}, "Lock Controls: False"},
        {{Shown::Label, 38, "", {}, {}}, "WhatsThisHelp: &H0"},
        {{Shown::UserDocument, 53, "AXD", {}, {}}, "ScaleLeft: 0"},
        {{Shown::Form, 64, "", {}, {}}, "   CharacterSet: 255"},
        {{Shown::Form, 73, "", {{"PaletteMode", 1.0}}, {}}, "PaletteMode: 1 - UseZOrder"},
    };
    // The Object is built with LongPositions left false, which does not affect any pinned line.
    for (const auto& [pin, text] : pins) {
        Object object(pin.Kind, pin.Settings);
        const Lines lines = Shows(object, pin.Id, pin.ShownKind);
        EXPECT_NE(std::ranges::find(lines, text), lines.end()) << text;
    }
    // Builds a DataFormatBlock with only Type and SubFormatType set and takes the first line.
    // front() needs a non-empty result, which pairs 1/4 and 1/6 give according to the
    // DataFormatLines test.
    const auto lines = [](std::int16_t type, std::int16_t sub) {
        DataFormatBlock block;
        block.Type = type;
        block.SubFormatType = sub;
        return DataFormatLines(block).front();
    };
    // These two first lines read "DataFormat Type:", where the other named types read "DataFormat,
    // Type:". Both forms are pinned as shown.
    EXPECT_EQ(lines(1, 4), "DataFormat Type: Time");
    EXPECT_EQ(lines(1, 6), "DataFormat Type: Scientific");
}

// Each listed text begins with the value it stands for (a transparent Label's flag stores 255),
// no two texts name one value, and a fallback names a value not listed (or is its very text).
TEST_F(FormDetailsTest, EnumerationTextsNameTheirValues) {
    // atoi reads the leading decimal number of a text and yields 0 when the text starts with
    // anything else.
    const auto leading = [](std::string_view text) { return std::atoi(std::string(text).c_str()); };
    for (const KindDisplay* display : {FormKindDisplay(FormKind::Form), ControlKindDisplay(ControlKind::Label)}) {
        for (const DisplayRow& row : display->Rows) {
            // Only enumerated rows carry a text list, and for them the pointer must be set.
            if (row.Form != DisplayForm::Enumerated) continue;
            ASSERT_NE(row.Texts, nullptr) << row.Label;
            std::map<int, std::string_view> shown;
            for (const EnumText& text : row.Texts->Texts) {
                // Value 255 is excused from the leading-number check. The Label's BackStyle stores
                // 255 for the text "0 - Transparent", as the Label id-31 case with 255 shows.
                if (text.Value != 255) {
                    EXPECT_EQ(leading(text.Text), text.Value) << row.Label << text.Text;
                }
                // Every listed text separates its number from its name with " - ".
                EXPECT_NE(text.Text.find(" - "), std::string_view::npos) << row.Label << text.Text;
                // The map is keyed by the leading number. emplace returns false when a second text
                // has the same number, which fails the check.
                EXPECT_TRUE(shown.emplace(leading(text.Text), text.Text).second) << row.Label << text.Text;
            }
            // A non-empty fallback must either name a number no listed text uses or be exactly the
            // listed text for its number. MousePointer 16 falls back to "0 - Default", the listed
            // text for 0, so it passes.
            if (!row.Texts->Else.empty()) {
                const auto same = shown.find(leading(row.Texts->Else));
                EXPECT_TRUE(same == shown.end() || same->second == row.Texts->Else) << row.Label << row.Texts->Else;
            }
        }
    }
}

TEST_F(FormDetailsTest, PositionsAreSignedInTheRecordAsTheyAreShown) {
    // Left and Top are the values set in the record. FixedLeft and FixedTop are what the record
    // must hold after the display has run.
    struct SignCase {
        Shown Kind;
        std::string_view ShownKind;
        bool LongPositions;
        double Left, Top;
        double FixedLeft, FixedTop;
    };
    // SDI and MDI forms with 32-bit positions turn 4294967096 (2^32 - 200) into -200 and
    // 4294967295 into -1, while 2147483648 stays. UserControl and UserDocument keep their values.
    // A Label without LongPositions gives 32769 as -32767, 65535 as -1 and 65536 as 0, and keeps
    // 32768. A Label with LongPositions gives 4294967286 as -10.
    const SignCase cases[] = {
        {Shown::Form, "SDI", true, 4294967096.0, 2147483648.0, -200, 2147483648.0},
        {Shown::MdiForm, "MDI", true, 4294967295.0, 5.0, -1, 5},
        {Shown::UserControl, "UC", true, 4294967096.0, 4294967096.0, 4294967096.0, 4294967096.0},
        {Shown::UserDocument, "AXD", true, 4294967096.0, 0, 4294967096.0, 0},
        {Shown::Label, "", false, 32769.0, 32768.0, -32767, 32768},
        {Shown::Label, "", false, 65535.0, 65536.0, -1, 0},
        {Shown::Label, "", true, 4294967286.0, 40000.0, -10, 40000},
    };
    // The rebuilt file reads the record after the display: the sign is fixed also while Verbose
    // holds the lines back for the listing.
    for (const bool verbose : {false, true}) {
        // Verbose is set on the fixture's options, so the shared ctx carries it into ShowProperty.
        options.Verbose = verbose;
        for (const SignCase& c : cases) {
            Object object(c.Kind, {{"Left", c.Left}, {"Top", c.Top}, {"Width", 65535.0}, {"Height", 4294967295.0}},
                          c.LongPositions);
            (void)Shows(object, IsControl(c.Kind) ? 5 : 53, c.ShownKind);
            EXPECT_EQ(object.record.Number("Left"), c.FixedLeft) << c.ShownKind << " " << c.Left << " " << verbose;
            EXPECT_EQ(object.record.Number("Top"), c.FixedTop) << c.ShownKind << " " << c.Top << " " << verbose;
            // Width 65535 and Height 4294967295 come back unchanged, so only Left and Top are
            // signed.
            EXPECT_EQ(object.record.Number("Width"), 65535.0);
            EXPECT_EQ(object.record.Number("Height"), 4294967295.0);
        }
    }
}

TEST_F(FormDetailsTest, OffsetLineFollowsTheLinesWhenOffsetsAreShown) {
    // With ShowOffsets on, each property's lines are followed by an offset line built from
    // place.PropertyOffset in decimal and hex: 1234 gives 1234/4D2.
    options.ShowOffsets = true;
    Object label(Shown::Label);
    EXPECT_EQ(Shows(label, 10), (Lines{"Visible: True", "  (Offset d/h: 1234/4D2)"}));
    // The offset is changed on the place between calls; 0 shows as 0/0.
    label.place.PropertyOffset = FileOffset(0);
    EXPECT_EQ(Shows(label, 45), (Lines{"DataFormat, Type: General", "  (Offset d/h: 0/0)"}));
    // Type 0 with SubFormatType 3 gives no DataFormat lines, per the DataFormatLines test, yet the
    // offset line still appears on its own.
    label.dataFormat.Type = 0;
    label.dataFormat.SubFormatType = 3;
    EXPECT_EQ(Shows(label, 45), (Lines{"  (Offset d/h: 0/0)"}));
}

TEST_F(FormDetailsTest, AKindWithoutADisplayTableShowsItsNameOnly) {
    // Unread maps to ControlKind::External. Id 255 adds "Name: txtName", id 1 adds nothing, and
    // both calls return RunError::None.
    Object object(Shown::Unread);
    object.place.Record.SetText("Name", "txtName");
    EXPECT_EQ(ShowProperty(ctx, object.place, 255, ""), RunError::None);
    EXPECT_EQ(ShowProperty(ctx, object.place, 1, ""), RunError::None);
    // There is no Clear between the two calls, so the list holds the output of both.
    EXPECT_EQ(outputs.ObjectDetails.Lines(), Lines{"Name: txtName"});
}

TEST_F(FormDetailsTest, AnIdWithoutADisplayCaseAddsNothing) {
    // With ShowOffsets on, an id that has no display row adds nothing outside Verbose, not even
    // its offset line.
    options.ShowOffsets = true;
    struct NoCase {
        Shown Kind;
        std::uint8_t Id;
        RunError Error;
    };
    // Form kinds report BadFormDisplayData for an unknown id, and the Label reports
    // RunErrorOf(2089).
    const NoCase cases[] = {
        {Shown::Form, 2, RunError::BadFormDisplayData},
        {Shown::UserDocument, 200, RunError::BadFormDisplayData},
        {Shown::Label, 6, RunErrorOf(2089)},
        {Shown::Label, 46, RunErrorOf(2089)},
    };
    for (const NoCase& c : cases) {
        Object object(c.Kind);
        // Cleared for every case, because the Verbose call of the previous case left an offset
        // line behind.
        outputs.ObjectDetails.Clear();
        EXPECT_EQ(ShowProperty(ctx, object.place, c.Id, ""), c.Error) << int{c.Id};
        EXPECT_TRUE(outputs.ObjectDetails.Empty());
        // Under Verbose the same id returns RunError::None and adds only the offset line. Verbose
        // is then reset, so the next case starts without it.
        options.Verbose = true;
        EXPECT_EQ(ShowProperty(ctx, object.place, c.Id, ""), RunError::None) << "not looked at while listing later";
        EXPECT_EQ(outputs.ObjectDetails.Lines(), Lines{"  (Offset d/h: 1234/4D2)"});
        options.Verbose = false;
    }
}

// These are the expected ShowAllProperties lines for a Form named frmMain with Left 4294967096 and
// everything else at its default. The SDI kind text appears without being passed, and Left shows
// -200 after the sign fix. There are no offset lines because ShowOffsets is off.
const Lines kFormListing = {
    "Name: frmMain (SDI)",
    "Appearance: 1 - 3D",
    "ScaleMode: 1 - Twip",
    "FontTransparent: True",
    "AutoRedraw: False",
    "BackColor: &H8000000F",
    "BorderStyle: 2 - Sizable",
    "Caption: Form1",
    "ClipControls: True",
    "ControlBox: True",
    "DrawMode: 13 - Copy Pen",
    "DrawStyle: 0 - Solid",
    "DrawWidth: 1",
    "Enabled: True",
    "FillColor: &H0",
    "FillStyle: 1 - Transparent",
    "Font: MS Sans Serif",
    "   Italic: False",
    "   Underline: False",
    "   Strikethrough: False",
    "   Size: 8",
    "   Bold: False",
    "   CharacterSet: 255",
    "ForeColor: &H80000012",
    "HasDC: True",
    "Left: -200",
    "Top: 0",
    "Width: 4800",
    "Height: 3600",
    "HelpContextID: 0",
    "Icon: (NONE)",
    "KeyPreview: False",
    "LinkMode: 0 - None",
    "LinkTopic: Form1",
    "MaxButton: True",
    "MDIChild: False",
    "MinButton: True",
    "MouseIcon: (NONE)",
    "MousePointer: 0 - Default",
    "Moveable: True",
    "NegotiateMenus: True",
    "OLEDropMode: 0 - None",
    "Palette: (NONE)",
    "PaletteMode: 0 - Halftone",
    "Picture: (NONE)",
    "RightToLeft: False",
    "ShowInTaskbar: True",
    "StartUpPosition: 3 - Windows Default",
    "Tag: ",
    "Visible: True",
    "WhatsThisButton: False",
    "WhatsThisHelp: False",
    "WindowState: 0 - Normal",
};

// These are the expected lines for a Label named lblA with Left 65526, which the 16-bit sign fix
// shows as -10. All other properties keep their defaults.
const Lines kLabelListing = {
    "Name: lblA",
    "Alignment: 0 - Left Justify",
    "Appearance: 1 - 3D",
    "AutoSize: False",
    "BackColor: &H8000000F",
    "BackStyle: 1 - Opague",
    "BorderStyle: 0 - None",
    "Caption: Label1",
    "DataField: ",
    "DataFormat, Type: General",
    "DataMember: ",
    "DataSource: ",
    "DragIcon: (None)",
    "Dragmode: 0 - Manual",
    "Enabled: True",
    "Font: MS Sans Serif",
    "   Italic: False",
    "   Underline: False",
    "   Strikethrough: False",
    "   Size: 8",
    "   Bold: False",
    "   CharacterSet: -1",
    "ForeColor: &H80000012",
    "Left: -10",
    "Top: 0",
    "Height: 0",
    "Width: 0",
    "Index: ",
    "LinkItem: ",
    "LinkMode: 0 - None",
    "LinkTimeout: 50",
    "LinkTopic: ",
    "MouseIcon: (None)",
    "MousePointer: 0 - Default",
    "OLEDropMode: 0 - None",
    "RightToLeft: False",
    "TabIndex: 0",
    "Tag: ",
    "ToolTipText: ",
    "UseMnemonic: True",
    "Visible: True",
    "WhatsThisHelp: &H0",
    "WordWrap: False",
};

// With Verbose on, a stream's properties add only their offset lines; the listing at the end
// code shows every property of the kind, read or not, each followed by the end code's offset.
TEST_F(FormDetailsTest, VerboseHoldsTheLinesBackForTheListing) {
    // Verbose stays on for the whole test, and ShowOffsets stays off until the last part.
    options.Verbose = true;
    struct Listing {
        Shown Kind;
        std::vector<Setting> Settings;
        const Lines& Expected;
    };
    const Listing listings[] = {
        {Shown::Form, {{"Name", std::string("frmMain")}, {"Left", 4294967096.0}}, kFormListing},
        {Shown::Label, {{"Name", std::string("lblA")}, {"Left", 65526.0}}, kLabelListing},
    };
    for (const Listing& listing : listings) {
        Object object(listing.Kind, listing.Settings);
        // Under Verbose, ShowProperty adds no property line, and with offsets off it adds nothing
        // at all.
        EXPECT_TRUE(Shows(object, 1).empty());
        outputs.ObjectDetails.Clear();
        EXPECT_EQ(ShowAllProperties(ctx, object.place), RunError::None);
        EXPECT_EQ(outputs.ObjectDetails.Lines(), listing.Expected);
    }
    // For a Designer, ShowAllProperties succeeds and adds no lines.
    Object designer(Shown::Designer);
    outputs.ObjectDetails.Clear();
    EXPECT_EQ(ShowAllProperties(ctx, designer.place), RunError::None);
    EXPECT_TRUE(outputs.ObjectDetails.Lines().empty()) << "a designer lists nothing";

    // With offsets on, 0x40 shows as 64/40. The number of offset lines must equal the size of
    // LabelDisplay().ListingOrder. The first line is the default name, Label1.
    options.ShowOffsets = true;
    Object label(Shown::Label);
    label.place.PropertyOffset = FileOffset(0x40);
    outputs.ObjectDetails.Clear();
    EXPECT_EQ(ShowAllProperties(ctx, label.place), RunError::None);
    const Lines& lines = outputs.ObjectDetails.Lines();
    // std::ssize makes the expected count signed, to match the signed result of
    // std::ranges::count.
    EXPECT_EQ(std::ranges::count(lines, "  (Offset d/h: 64/40)"), std::ssize(LabelDisplay().ListingOrder));
    EXPECT_EQ(lines[0], "Name: Label1");
    EXPECT_EQ(lines[1], "  (Offset d/h: 64/40)");
    EXPECT_EQ(lines.back(), "  (Offset d/h: 64/40)");
}

// The ids whose lines depend on the kind text get the text of the kind's own reader.
TEST_F(FormDetailsTest, ListingsPassEachKindItsOwnKindText) {
    // Verbose is on, so ShowAllProperties alone produces the lines each case inspects.
    options.Verbose = true;
    struct KindLines {
        Shown Kind;
        Lines Present;
        Lines Absent;
    };
    // Present lines follow each kind's own text. MDI appends "(MDI)" to the name and signs Left to
    // -200. UC keeps 4294967096, shows HitBehavior, and reads UserControlHasDC 0 as False.
    // PropertyPage shows HasDC True, unaffected by that setting. UserDocument shows ScaleLeft and
    // both small changes as 225. Absent lines are rows that other kinds' texts would select.
    const KindLines cases[] = {
        {Shown::MdiForm,
         {"Name: Form1 (MDI)", "Left: -200", "StartUpPosition: 3 - Windows Default", "Moveable: True"},
         {}},
        {Shown::UserControl,
         {"Left: 4294967096", "HitBehavior: 1 - Use Region", "HasDC: False"},
         {"Moveable: True", "StartUpPosition: 3 - Windows Default"}},
        {Shown::PropertyPage,
         {"Left: 4294967096", "Moveable: True", "HasDC: True"},
         {"StartUpPosition: 3 - Windows Default", "HasDC: False"}},
        {Shown::UserDocument,
         {"ScaleLeft: 4294967096", "HScrollSmallChange: 225", "VScrollSmallChange: 225", "ScrollBars: 3 - Both",
          "Continuous Scroll: True"},
         {"Caption: Form1", "Moveable: True", "BorderStyle: 2 - Sizable"}},
    };
    for (const KindLines& c : cases) {
        // Every kind gets the same settings; only the UserControl's HasDC line is expected to
        // change because of UserControlHasDC.
        Object object(c.Kind, {{"Left", 4294967096.0}, {"UserControlHasDC", 0.0}});
        outputs.ObjectDetails.Clear();
        EXPECT_EQ(ShowAllProperties(ctx, object.place), RunError::None);
        const Lines& lines = outputs.ObjectDetails.Lines();
        for (const std::string& line : c.Present)
            EXPECT_NE(std::ranges::find(lines, line), lines.end())
                << FormKindDisplay(FormKindOf(c.Kind))->Kind << ": " << line;
        for (const std::string& line : c.Absent)
            EXPECT_EQ(std::ranges::find(lines, line), lines.end())
                << FormKindDisplay(FormKindOf(c.Kind))->Kind << ": " << line;
    }
}

TEST_F(FormDetailsTest, TheLineThatPassesTwentyFiveThousandSpillsTheList) {
    // Fills the list to one below kSpillThreshold. The Label's Visible line (id 10) then brings
    // the count exactly to the threshold, and the list stays in place.
    for (std::size_t i = 0; i < kSpillThreshold - 1; ++i) outputs.ObjectDetails.Add("earlier");
    Object label(Shown::Label);
    EXPECT_EQ(ShowProperty(ctx, label.place, 10, ""), RunError::None);
    EXPECT_EQ(outputs.ObjectDetails.Count(), kSpillThreshold) << "exactly 25,000 lines stay";

    // The Enabled line (id 9) passes the threshold. The list then holds only the three-line banner
    // with selection 2, and the report ends with Visible and Enabled. The report holds threshold +
    // 1 lines: threshold - 1 "earlier" lines, then Visible and Enabled, each ending in CR LF.
    EXPECT_EQ(ShowProperty(ctx, label.place, 9, ""), RunError::None);
    const Lines banner{kStarLine, kOverflowLine, kStarLine};
    EXPECT_EQ(outputs.ObjectDetails.Lines(), banner);
    EXPECT_EQ(outputs.ObjectDetails.Selected(), 2);
    const std::string& report = folder.Files().at("report.txt");
    EXPECT_TRUE(report.ends_with("Visible: True\r\nEnabled: True\r\n"));
    EXPECT_EQ(std::ranges::count(report, '\n'), static_cast<long>(kSpillThreshold) + 1);

    // The offset line is added before the spill test, so it is spilled with its property.
    options.ShowOffsets = true;
    // The banner is three lines long, so starting at 3 refills the list to exactly the threshold.
    // Enabled and its offset line then pass it together.
    for (std::size_t i = 3; i < kSpillThreshold; ++i) outputs.ObjectDetails.Add("later");
    EXPECT_EQ(ShowProperty(ctx, label.place, 9, ""), RunError::None);
    EXPECT_EQ(outputs.ObjectDetails.Lines(), banner);
    EXPECT_TRUE(folder.Files().at("report.txt").ends_with("Enabled: True\r\n  (Offset d/h: 1234/4D2)\r\n"));
}

// SingleFromBits reads a 32-bit pattern as an IEEE 754 single: a sign bit, an 8-bit exponent
// biased by 127, and a 23-bit fraction. For example, 0x43610000 has exponent 134 and fraction
// 0.7578125, so 1.7578125 × 2^7 = 225. An all-ones exponent is not special here: 0x7F800000 gives
// 2^128 and 0xFF800001 a finite negative.
TEST(SingleFromBitsTest, EveryPatternIsANumber) {
    const std::pair<std::uint32_t, double> cases[] = {
        {0x43610000, 225},
        {0x3F800000, 1},
        {0xBF800000, -1},
        {0xC1200000, -10},
        {0x00000000, 0},
        {0x00000001, std::ldexp(1.0, -149)},
        {0x7F800000, std::ldexp(1.0, 128)},
        {0xFF800001, -std::ldexp(1.0 + std::ldexp(1.0, -23), 128)},
        {0x3DCCCCCD, 0.100000001490116119384765625},
    };
    // EXPECT_EQ compares doubles exactly, so each value must be the single converted without
    // rounding. 0x3DCCCCCD gives the single nearest 0.1, not 0.1 itself.
    for (const auto& [pattern, value] : cases) EXPECT_EQ(SingleFromBits(pattern), value) << std::hex << pattern;
    // 0x80000000 is negative zero. It compares equal to 0, so signbit is the only check that sees
    // the sign.
    EXPECT_TRUE(std::signbit(SingleFromBits(0x80000000)));
    EXPECT_EQ(SingleFromBits(0x80000000), 0);
}

// Each named Type/Sub pair gives its type line. Type 1 adds the format line with quotes kept and
// CR LF shown as <CR><LF>, and 5/7 adds the True, False and Null values, with Null left at the
// block's default. Types 2 and 4 show no format, and the unnamed pairs 0/3, 1/7 and 3/0 give no
// lines.
TEST(DataFormatLinesTest, EachNamedPairHasItsLines) {
    struct FormatCase {
        std::int16_t Type, Sub;
        Lines Expected;
    };
    const FormatCase cases[] = {
        {0, 0, {"DataFormat, Type: General"}},
        {1, 0, {"DataFormat, Type: Custom", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {1, 1, {"DataFormat, Type: Number", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {1, 2, {"DataFormat, Type: Currency", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {1, 3, {"DataFormat, Type: Date", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {1, 4, {"DataFormat Type: Time", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {1, 5, {"DataFormat, Type: Percentage", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {1, 6, {"DataFormat Type: Scientific", "   DataFormat, Format: \"\"\"x\"\"\"<CR><LF>"}},
        {2, 9, {"DataFormat, Type: Picture"}},
        {5,
         7,
         {"DataFormat, Type: Boolean", "   DataFormat, TrueValue: Yes", "   DataFormat, FalseValue: No",
          "   DataFormat, NullValue: "}},
        {4, 8, {"DataFormat, Type: Checkbox"}},
        {0, 3, {}},
        {1, 7, {}},
        {3, 0, {}},
    };
    for (const FormatCase& c : cases) {
        DataFormatBlock block;
        block.Type = c.Type;
        block.SubFormatType = c.Sub;
        // Format and the Boolean values are set for every case, so their absence from the other
        // types' lines shows that only those types print them.
        block.Format = "\"\"\"x\"\"\"\r\n";
        block.TrueValue = "Yes";
        block.FalseValue = "No";
        EXPECT_EQ(DataFormatLines(block), c.Expected) << c.Type << "/" << c.Sub;
    }
}

}  // namespace
