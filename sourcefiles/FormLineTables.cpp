/*
 * Builds the line tables of the five form kinds: Form, MDIForm, UserControl, PropertyPage and
 * UserDocument. FormRows is the base list of rows, and RowsOf copies the rows of chosen ids from
 * it and merges a kind's own rows in id order. FormKindSteps holds the form-level lines once, in
 * write order, each tagged with a bit mask of the kinds that write it, and OrderOf filters that
 * list down to one kind. Each public function keeps its table in a function-local static built on
 * the first call, and all of them use the three-blank separator and the number 4.
 */
#include <algorithm>
#include <initializer_list>

#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// Form level: no indent, 3 blanks after "=".
constexpr std::string_view kFormSeparator = "   ";
// Exact replaces the AutoRedraw line's start with this text, which has four blanks after "=" where
// kFormSeparator has three.
constexpr std::string_view kAutoRedrawPrefix = "    AutoRedraw      =    ";

// LinkMode 1 gives Source and OLEDropMode 1 gives Manual. For both, every other value takes the
// Enumeration's second text, None.
constexpr EnumText kLinkModeRows[] = {{1, "1   'Source"}};
const Enumeration kFormLinkMode{kLinkModeRows, "0   'None"};
constexpr EnumText kOleDropModeRows[] = {{1, "1   'Manual"}};
const Enumeration kFormOleDropMode{kOleDropModeRows, "0   'None"};

// The form kinds a write step belongs to.
constexpr unsigned kForm = 1, kMdiForm = 2, kUserControl = 4, kPropertyPage = 8, kUserDocument = 16;
// Each kind is one bit, so a mask can name any mix and OrderOf tests membership with &; all five
// together make 31. A new kind needs the next free bit, 32, and must join kAllFormKinds, or it
// misses every step tagged with that mask.
constexpr unsigned kAllFormKinds = kForm | kMdiForm | kUserControl | kPropertyPage | kUserDocument;

// Kinds is a mask of the bits above, and Step is written for each kind whose bit it contains.
struct KindStep {
    unsigned Kinds;
    WriteStep Step;
};

// A True the form kinds leave out as the default, or a False they write.
SlotFill DefaultTrue(std::string_view name, std::string_view field) {
    // Test::NotZero treats any non-zero field as True, which gives kDefaultTrue3, while zero gives
    // kFalse3. Each property built this way has an IfEnds(..., "False") step in FormKindSteps.
    return Flag(name, field, Test::NotZero, kDefaultTrue3, kFalse3);
}
// A True they write, or a False they leave out.
SlotFill DefaultFalse(std::string_view name, std::string_view field, std::string_view defaultText = kDefaultFalse3) {
    // Only a field of exactly -1 passes Test::MinusOne and gives kTrue3; 1 or any other value
    // gives defaultText. Each property built this way has an IfEnds(..., "True") step in
    // FormKindSteps.
    return Flag(name, field, Test::MinusOne, kTrue3, defaultText);
}

// The Form's rows; the other form kinds take theirs from these by id.
const std::vector<LineRow>& FormRows() {
    // Built once. The Form's table takes this list whole and RowsOf copies entries out of it by
    // id, so a change to a row here reaches every kind whose id list names it. Id 53 turns the
    // Height, Left, Top and Width fields into the Client lines, with Left and Top signed. It also
    // adds ScaleHeight and ScaleWidth, made from their own value forms with no field named.
    static const std::vector<LineRow> rows = {
        {1, {Quoted("Caption", "Caption")}},
        {3, {Colour("BackColor", "BackColor", ValueForm::FormColour)}},
        {4, {Colour("ForeColor", "ForeColor", ValueForm::FormColour)}},
        {9, {DefaultTrue("Enabled", "Enabled")}},
        {10, {Enum("WindowState", "WindowState", kWindowState)}},
        {11, {Enum("MousePointer", "MousePointer", kFormMousePointer)}},
        {25,
         {Enum("ScaleMode", "ScaleMode", kScaleMode), Number("ScaleLeft", "ScaleLeft"), Number("ScaleTop", "ScaleTop"),
          Flag("FontTransparent", "FontTransparent", Test::MinusOne, kDefaultTrue3, kFalse3),
          Exact(DefaultFalse("AutoRedraw", "AutoRedraw"), kAutoRedrawPrefix)}},
        {27, {Enum("DrawStyle", "DrawStyle", kDrawStyle)}},
        {28, {Whole("DrawWidth", "DrawWidth")}},
        {29, {Enum("FillStyle", "FillStyle", kFillStyle)}},
        {30, {Colour("FillColor", "FillColor", ValueForm::FormColour)}},
        {31, {Enum("DrawMode", "DrawMode", kDrawMode)}},
        {33, {Entry("Picture", "Picture")}},
        {34, {Enum("BorderStyle", "BorderStyle", kFormBorderStyle)}},
        {35, {Icon("Icon", "Icon")}},
        {36, {Quoted("LinkTopic", "LinkTopic")}},
        {37, {Enum("LinkMode", "LinkMode", kFormLinkMode)}},
        {38, {DefaultTrue("MaxButton", "MaxButton")}},
        {39, {DefaultTrue("MinButton", "MinButton")}},
        {40, {DefaultTrue("ControlBox", "ControlBox")}},
        {42, {DefaultTrue("HasDC", "HasDC")}},
        {46, {DefaultTrue("Visible", "Visible")}},
        {47, {Quoted("Tag", "Tag")}},
        {48, {DefaultFalse("MDIChild", "MDIChild")}},
        {49, {DefaultFalse("KeyPreview", "KeyPreview")}},
        {50, {DefaultTrue("ClipControls", "ClipControls")}},
        {51, {Number("HelpContextID", "HelpContextID")}},
        {53,
         {Number("ClientHeight", "Height"), Make("ClientLeft", ValueForm::SignedNumber, "Left"),
          Make("ClientTop", ValueForm::SignedNumber, "Top"), Number("ClientWidth", "Width"),
          Make("ScaleHeight", ValueForm::ScaleHeight, {}), Make("ScaleWidth", ValueForm::ScaleWidth, {})}},
        {59, {Entry("MouseIcon", "MouseIcon")}},
        {61, {DefaultFalse("LockControls", "LockControls")}},
        {62, {DefaultTrue("NegotiateMenus", "NegotiateMenus")}},
        {64, FontFills()},
        {65, {Flag("Appearance", "Appearance", Test::NotZero, "1   '3D", "0   'Flat")}},
        {66, {DefaultFalse("WhatsThisButton", "WhatsThisButton", kDefaultFalse4)}},
        // Forms have no WhatsThisHelpID; their property is WhatsThisHelp.
        {67, {DefaultFalse("WhatsThisHelp", "WhatsThisHelp", kDefaultFalse4)}},
        {68, {DefaultTrue("ShowInTaskbar", "ShowInTaskbar")}},
        {69, {Fixed("RightToLeft", kTrue3)}},
        {70, {Enum("StartUpPosition", "StartUpPosition", kStartUpPosition)}},
        {71, {Enum("OLEDropMode", "OLEDropMode", kFormOleDropMode)}},
        {72, {Entry("Palette", "Palette")}},
        {73, {Enum("PaletteMode", "PaletteMode", kPaletteMode)}},
        {74, {DefaultTrue("Moveable", "Moveable")}},
    };
    return rows;
}

// The Form's rows of the given ids, then the kind's own rows, in id order.
std::vector<LineRow> RowsOf(std::initializer_list<int> formIds, std::vector<LineRow> own) {
    std::vector<LineRow> rows;
    // A linear search of formIds for each Form row keeps the Form's order. An id that no Form row
    // has is skipped without error.
    for (const LineRow& row : FormRows())
        if (std::find(formIds.begin(), formIds.end(), row.Id) != formIds.end()) rows.push_back(row);
    // own is taken by value, so its rows are moved in rather than copied.
    for (LineRow& row : own) rows.push_back(std::move(row));
    // stable_sort compares ids alone and keeps equal ids in appended order, so an id in both lists
    // keeps both rows, the Form's first. Example: RowsOf({1, 4}, {{3, ...}}) yields ids 1, 3, 4.
    std::stable_sort(rows.begin(), rows.end(), [](const LineRow& a, const LineRow& b) { return a.Id < b.Id; });
    return rows;
}

// The form-level lines in the order all five kinds write them, each with the kinds that have it.
const std::vector<KindStep>& FormKindSteps() {
    // Built once. No kind has an order list of its own, so a new line goes at its place in this
    // shared order, tagged with the mask of each kind that writes it. FontBlock stands for the
    // whole font group.
    static const std::vector<KindStep> steps = {
        {kUserControl, Always("AccessKeys")},
        {kAllFormKinds, Always("Appearance")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, IfEnds("AutoRedraw", "True")},
        {kMdiForm, IfEnds("AutoShowChildren", "False")},
        {kAllFormKinds, Always("BackColor")},
        {kUserControl, Always("BackStyle")},
        {kForm | kUserControl, Always("BorderStyle")},
        {kForm | kMdiForm | kPropertyPage, Always("Caption")},
        {kAllFormKinds, Always("ClientHeight")},
        {kAllFormKinds, Always("ClientLeft")},
        {kAllFormKinds, Always("ClientTop")},
        {kAllFormKinds, Always("ClientWidth")},
        {kUserControl, IfEnds("ClipBehavior", "None")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, IfEnds("ClipControls", "False")},
        {kUserControl, Place("ControlContainer")},
        {kForm, IfEnds("ControlBox", "False")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("DrawMode")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("DrawStyle")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("DrawWidth")},
        {kUserControl, IfEnds("EditAtDesignTime", "True")},
        {kForm | kMdiForm | kUserControl, IfEnds("Enabled", "False")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("FillColor")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("FillStyle")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, FontBlock()},
        {kForm | kUserControl | kPropertyPage | kUserDocument, IfEnds("FontTransparent", "False")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("ForeColor")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, IfEnds("HasDC", "False")},
        {kForm | kMdiForm | kPropertyPage, Always("HelpContextID")},
        {kUserControl, Always("HitBehavior")},
        {kForm | kMdiForm | kUserDocument, Unless("Icon", kDefaultIcon)},
        {kForm | kUserControl | kPropertyPage | kUserDocument, IfEnds("KeyPreview", "True")},
        {kForm | kMdiForm, Always("LinkMode")},
        {kForm | kMdiForm, Always("LinkTopic")},
        {kForm | kMdiForm | kPropertyPage | kUserDocument, IfEnds("LockControls", "True")},
        {kUserControl, Always("MaskColor")},
        {kUserControl, Always("MaskPicture")},
        {kForm, IfEnds("MaxButton", "False")},
        {kForm, IfEnds("MDIChild", "True")},
        {kForm, IfEnds("MinButton", "False")},
        {kAllFormKinds, Always("MouseIcon")},
        {kAllFormKinds, Always("MousePointer")},
        {kForm | kMdiForm, IfEnds("Moveable", "False")},
        {kForm, IfEnds("NegotiateMenus", "False")},
        {kMdiForm, IfEnds("NegotiateToolbars", "False")},
        {kAllFormKinds, Always("OLEDropMode")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("Palette")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("PaletteMode")},
        {kAllFormKinds, Always("Picture")},
        {kUserControl, Always("PropertyPages")},
        {kAllFormKinds, Always("RightToLeft")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("ScaleHeight")},
        // A user scale's origin, as VB writes it, only when it is not 0.
        {kForm | kUserControl | kPropertyPage | kUserDocument, Unless("ScaleLeft", "=   0")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Unless("ScaleMode", "Twip")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Unless("ScaleTop", "=   0")},
        {kForm | kUserControl | kPropertyPage | kUserDocument, Always("ScaleWidth")},
        {kMdiForm, IfEnds("ScrollBars", "False")},
        {kForm, IfEnds("ShowInTaskbar", "False")},
        {kForm | kMdiForm, Always("StartUpPosition")},
        {kAllFormKinds, Always("Tag")},
        {kForm | kMdiForm | kUserDocument, IfEnds("Visible", "False")},
        {kForm | kUserDocument, IfEnds("WhatsThisButton", "True")},
        {kForm | kMdiForm | kUserDocument, IfEnds("WhatsThisHelp", "True")},
        {kForm | kMdiForm | kUserDocument, Always("WindowState")},
    };
    return steps;
}

// The write order of one form kind.
std::vector<WriteStep> OrderOf(unsigned kind) {
    // Takes, in list order, each step whose mask shares a bit with kind. Example: kMdiForm (2)
    // takes AutoShowChildren and Caption but not AutoRedraw, whose mask 1|4|8|16 = 29 lacks bit 2.
    std::vector<WriteStep> order;
    for (const KindStep& step : FormKindSteps())
        if ((step.Kinds & kind) != 0) order.push_back(step.Step);
    return order;
}

}  // namespace

// The Form uses the base rows whole and the steps tagged kForm.
const LineTable& FormLineTable() {
    static const LineTable table{"Form", kFormSeparator, 4, FormRows(), OrderOf(kForm)};
    return table;
}

// ScrollBars, AutoShowChildren and NegotiateToolbars take ids 12, 60 and 63, which no Form row
// uses, so the sort slots them in between the copied rows. AutoShowChildren gets its own line
// start through Exact.
const LineTable& MdiFormLineTable() {
    static const LineTable table{
        "MDIForm", kFormSeparator, 4,
        RowsOf({1,  3,  4,  9,  10, 11, 25, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 42,
                46, 47, 48, 49, 50, 51, 53, 59, 61, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74},
               {{12, {DefaultTrue("ScrollBars", "ScrollBars")}},
                {60, {Exact(DefaultTrue("AutoShowChildren", "AutoShowChildren"), "   AutoShowChildren =   ")}},
                // The MDIForm's property is NegotiateToolbars.
                {63, {DefaultTrue("NegotiateToolbars", "NegotiateToolbars")}}}),
        OrderOf(kMdiForm)};
    return table;
}

// Fifteen Form rows are copied, and the rest come from this kind's own list. Here id 70 is HasDC
// and 63 is ClipBehavior, while on the Form 70 is StartUpPosition and 63 is unused, so an id only
// has meaning within one kind's rows. BorderStyle reads the UserControlBorderStyle field but uses
// the Form's border texts.
const LineTable& UserControlLineTable() {
    static const LineTable table{
        "UserControl", kFormSeparator, 4,
        // The scale block's flags as the Form writes them: a UserControl's AutoRedraw and
        // FontTransparent are their own values, not constants.
        RowsOf({3, 4, 11, 25, 27, 28, 29, 31, 33, 47, 53, 59, 64, 72, 73},
               {{9, {Fixed("Enabled", kFalse3)}},
                {30, {Colour("FillColor", "FillColor", ValueForm::ControlColour)}},
                {43, {Colour("MaskColor", "MaskColor", ValueForm::FormColour)}},
                {44, {Entry("MaskPicture", "MaskPicture")}},
                {49, {Fixed("KeyPreview", kTrue3)}},
                {50, {Fixed("ClipControls", kFalse3)}},
                {63, {Flag("ClipBehavior", "ClipBehavior", Test::NotZero, "1   'Use Region", "0   'None")}},
                {65, {Fixed("Appearance", "0   'Flat")}},
                {69, {Fixed("RightToLeft", kTrue3)}},
                {70, {Fixed("HasDC", kFalse3)}},
                {71, {Fixed("OLEDropMode", kManual3)}},
                {74, {Flag("HitBehavior", "HitBehavior", Test::NotZero, "2  'Use Paint", "0  'None")}},
                {78, {Entry("PropertyPages", "PropertyPages")}},
                {87, {Fixed("BackStyle", kTransparent2)}},
                {89, {Enum("BorderStyle", "UserControlBorderStyle", kFormBorderStyle)}},
                {91, {Quoted("AccessKeys", "AccessKeys")}},
                {92, {Fixed("EditAtDesignTime", kTrue2)}}}),
        OrderOf(kUserControl)};
    return table;
}

// HasDC reads the PropertyPageHasDC field under id 70. That id is StartUpPosition on the Form and
// is left out of this id list, so no row collides.
const LineTable& PropertyPageLineTable() {
    static const LineTable table{
        "PropertyPage", kFormSeparator, 4,
        RowsOf({1, 3, 4, 11, 25, 27, 28, 29, 30, 31, 33, 47, 49, 50, 51, 53, 59, 61, 64, 65, 69, 71, 72, 73},
               {{70, {DefaultTrue("HasDC", "PropertyPageHasDC")}}}),
        OrderOf(kPropertyPage)};
    return table;
}

// As with the PropertyPage, HasDC sits under id 70 and reads its own field, UserDocumentHasDC,
// while the Form's row 70 is left out.
const LineTable& UserDocumentLineTable() {
    static const LineTable table{"UserDocument", kFormSeparator, 4,
                                 RowsOf({3,  4,  10, 11, 25, 27, 28, 29, 30, 31, 33, 35, 46, 47,
                                         49, 50, 53, 59, 61, 64, 65, 66, 67, 69, 71, 72, 73},
                                        {{70, {DefaultTrue("HasDC", "UserDocumentHasDC")}}}),
                                 OrderOf(kUserDocument)};
    return table;
}

}  // namespace redere6
