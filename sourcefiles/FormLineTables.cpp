#include <algorithm>
#include <initializer_list>

#include "sourcefiles/LineTableRows.h"
#include "sourcefiles/PropertyLineTables.h"

namespace redere6 {

namespace {

using namespace rows;

// Form level: no indent, 3 blanks after "=".
constexpr std::string_view kFormSeparator = "   ";
constexpr std::string_view kAutoRedrawPrefix = "    AutoRedraw      =    ";

constexpr EnumText kLinkModeRows[] = {{1, "1   'Source"}};
const Enumeration kFormLinkMode{kLinkModeRows, "0   'None"};
constexpr EnumText kOleDropModeRows[] = {{1, "1   'Manual"}};
const Enumeration kFormOleDropMode{kOleDropModeRows, "0   'None"};

// A True the form kinds leave out as the default, or a False they write.
SlotFill DefaultTrue(std::string_view name, std::string_view field) {
    return Flag(name, field, Test::NotZero, kDefaultTrue3, kFalse3);
}
// A True they write, or a False they leave out.
SlotFill DefaultFalse(std::string_view name, std::string_view field, std::string_view defaultText = kDefaultFalse3) {
    return Flag(name, field, Test::MinusOne, kTrue3, defaultText);
}

// The Form's rows; the other form kinds take theirs from these by id.
const std::vector<LineRow>& FormRows() {
    static const std::vector<LineRow> rows = {
        {1, {Quoted("Caption", "Caption")}},
        {3, {Colour("BackColor", "BackColor", ValueForm::FormColour)}},
        {4, {Colour("ForeColor", "ForeColor", ValueForm::FormColour)}},
        {9, {DefaultTrue("Enabled", "Enabled")}},
        {10, {Enum("WindowState", "WindowState", kWindowState)}},
        {11, {Enum("MousePointer", "MousePointer", kFormMousePointer)}},
        {25,
         {Enum("ScaleMode", "ScaleMode", kScaleMode),
          Flag("FontTransparent", "FontTransparent", Test::MinusOne, kDefaultTrue3, kFalse3),
          Exact(DefaultFalse("AutoRedraw", "AutoRedraw"), kAutoRedrawPrefix)}},
        {27, {Enum("DrawStyle", "DrawStyle", kDrawStyle)}},
        {28, {Whole("DrawWidth", "DrawWidth")}},
        {29, {Enum("FillStyle", "FillStyle", kFillStyle)}},
        {30, {Colour("FillColor", "FillColor", ValueForm::FormColour)}},
        {31, {Enum("DrawMode", "DrawMode", kDrawMode)}},
        {33, {Picture("Picture", "Picture", kAllPictures)}},
        {34, {Enum("BorderStyle", "BorderStyle", kFormBorderStyle)}},
        {35, {Picture("Icon", "Icon", kIconPictures, ValueForm::Icon)}},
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
        {59, {Picture("MouseIcon", "MouseIcon", kIconPictures)}},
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
        {72, {Picture("Palette", "Palette", kPalettePictures)}},
        {73, {Enum("PaletteMode", "PaletteMode", kPaletteMode)}},
        {74, {DefaultTrue("Moveable", "Moveable")}},
    };
    return rows;
}

// The Form's rows of the given ids, then the kind's own rows, in id order.
std::vector<LineRow> RowsOf(std::initializer_list<int> formIds, std::vector<LineRow> own) {
    std::vector<LineRow> rows;
    for (const LineRow& row : FormRows())
        if (std::find(formIds.begin(), formIds.end(), row.Id) != formIds.end()) rows.push_back(row);
    for (LineRow& row : own) rows.push_back(std::move(row));
    std::stable_sort(rows.begin(), rows.end(), [](const LineRow& a, const LineRow& b) { return a.Id < b.Id; });
    return rows;
}

}  // namespace

const LineTable& FormLineTable() {
    static const LineTable table{"Form",
                                 kFormSeparator,
                                 4,
                                 FormRows(),
                                 {Always("Appearance"),
                                  IfEnds("AutoRedraw", "True"),
                                  Always("BackColor"),
                                  Always("BorderStyle"),
                                  Always("Caption"),
                                  Always("ClientHeight"),
                                  Always("ClientLeft"),
                                  Always("ClientTop"),
                                  Always("ClientWidth"),
                                  IfEnds("ClipControls", "False"),
                                  IfEnds("ControlBox", "False"),
                                  Always("DrawMode"),
                                  Always("DrawStyle"),
                                  Always("DrawWidth"),
                                  IfEnds("Enabled", "False"),
                                  Always("FillColor"),
                                  Always("FillStyle"),
                                  FontBlock(),
                                  IfEnds("FontTransparent", "False"),
                                  Always("ForeColor"),
                                  IfEnds("HasDC", "False"),
                                  Always("HelpContextID"),
                                  Unless("Icon", kDefaultIcon),
                                  IfEnds("KeyPreview", "True"),
                                  Always("LinkMode"),
                                  Always("LinkTopic"),
                                  IfEnds("LockControls", "True"),
                                  IfEnds("MaxButton", "False"),
                                  IfEnds("MDIChild", "True"),
                                  IfEnds("MinButton", "False"),
                                  Always("MouseIcon"),
                                  Always("MousePointer"),
                                  IfEnds("Moveable", "False"),
                                  IfEnds("NegotiateMenus", "False"),
                                  Always("OLEDropMode"),
                                  Always("Palette"),
                                  Always("PaletteMode"),
                                  Always("Picture"),
                                  Always("RightToLeft"),
                                  Always("ScaleHeight"),
                                  Unless("ScaleMode", "Twip"),
                                  Always("ScaleWidth"),
                                  IfEnds("ShowInTaskbar", "False"),
                                  Always("StartUpPosition"),
                                  Always("Tag"),
                                  IfEnds("Visible", "False"),
                                  IfEnds("WhatsThisButton", "True"),
                                  IfEnds("WhatsThisHelp", "True"),
                                  Always("WindowState")}};
    return table;
}

const LineTable& MdiFormLineTable() {
    static const LineTable table{
        "MDIForm",
        kFormSeparator,
        4,
        RowsOf({1,  3,  4,  9,  10, 11, 25, 27, 28, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 42,
                46, 47, 48, 49, 50, 51, 53, 59, 61, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74},
               {{12, {DefaultTrue("ScrollBars", "ScrollBars")}},
                {60, {Exact(DefaultTrue("AutoShowChildren", "AutoShowChildren"), "   AutoShowChildren =   ")}},
                // The MDIForm's property is NegotiateToolbars.
                {63, {DefaultTrue("NegotiateToolbars", "NegotiateToolbars")}}}),
        {Always("Appearance"),         IfEnds("AutoShowChildren", "False"),
         Always("BackColor"),          Always("Caption"),
         Always("ClientHeight"),       Always("ClientLeft"),
         Always("ClientTop"),          Always("ClientWidth"),
         IfEnds("Enabled", "False"),   Always("HelpContextID"),
         Unless("Icon", kDefaultIcon), Always("LinkMode"),
         Always("LinkTopic"),          IfEnds("LockControls", "True"),
         Always("MouseIcon"),          Always("MousePointer"),
         IfEnds("Moveable", "False"),  IfEnds("NegotiateToolbars", "False"),
         Always("OLEDropMode"),        Always("Picture"),
         Always("RightToLeft"),        IfEnds("ScrollBars", "False"),
         Always("StartUpPosition"),    Always("Tag"),
         IfEnds("Visible", "False"),   IfEnds("WhatsThisHelp", "True"),
         Always("WindowState")}};
    return table;
}

const LineTable& UserControlLineTable() {
    static const LineTable table{
        "UserControl",
        kFormSeparator,
        4,
        // The scale block's flags as the Form writes them: a UserControl's AutoRedraw and
        // FontTransparent are their own values, not constants.
        RowsOf({3, 4, 11, 25, 27, 28, 29, 31, 33, 47, 53, 59, 64, 72, 73},
               {{9, {Fixed("Enabled", kFalse3)}},
                {30, {Colour("FillColor", "FillColor", ValueForm::ControlColour)}},
                {43, {Colour("MaskColor", "MaskColor", ValueForm::FormColour)}},
                {44, {Picture("MaskPicture", "MaskPicture", kAllPictures)}},
                {49, {Fixed("KeyPreview", kTrue3)}},
                {50, {Fixed("ClipControls", kFalse3)}},
                {63, {Flag("ClipBehavior", "ClipBehavior", Test::NotZero, "1   'Use Region", "0   'None")}},
                {65, {Fixed("Appearance", "0   'Flat")}},
                {69, {Fixed("RightToLeft", kTrue3)}},
                {70, {Fixed("HasDC", kFalse3)}},
                {71, {Fixed("OLEDropMode", kManual3)}},
                {74, {Flag("HitBehavior", "HitBehavior", Test::NotZero, "2  'Use Paint", "0  'None")}},
                {78, {Make("PropertyPages", ValueForm::Bare, "PropertyPages")}},
                {87, {Fixed("BackStyle", kTransparent2)}},
                {89, {Enum("BorderStyle", "UserControlBorderStyle", kFormBorderStyle)}},
                {91, {Quoted("AccessKeys", "AccessKeys")}},
                {92, {Fixed("EditAtDesignTime", kTrue2)}}}),
        {Always("AccessKeys"),
         Always("Appearance"),
         IfEnds("AutoRedraw", "True"),
         Always("BackColor"),
         Always("BackStyle"),
         Always("BorderStyle"),
         Always("ClientHeight"),
         Always("ClientLeft"),
         Always("ClientTop"),
         Always("ClientWidth"),
         IfEnds("ClipBehavior", "None"),
         IfEnds("ClipControls", "False"),
         Always("DrawMode"),
         Always("DrawStyle"),
         Always("DrawWidth"),
         IfEnds("EditAtDesignTime", "True"),
         IfEnds("Enabled", "False"),
         Always("FillColor"),
         Always("FillStyle"),
         FontBlock(),
         IfEnds("FontTransparent", "False"),
         Always("ForeColor"),
         IfEnds("HasDC", "False"),
         Always("HitBehavior"),
         IfEnds("KeyPreview", "True"),
         Always("MaskColor"),
         Always("MaskPicture"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("OLEDropMode"),
         Always("Palette"),
         Always("PaletteMode"),
         Always("Picture"),
         Always("PropertyPages"),
         Always("RightToLeft"),
         Always("ScaleHeight"),
         Unless("ScaleMode", "Twip"),
         Always("ScaleWidth"),
         Always("Tag")}};
    return table;
}

const LineTable& PropertyPageLineTable() {
    static const LineTable table{
        "PropertyPage",
        kFormSeparator,
        4,
        RowsOf({1, 3, 4, 11, 25, 27, 28, 29, 30, 31, 33, 47, 49, 50, 51, 53, 59, 61, 64, 65, 69, 71, 72, 73},
               {{70, {DefaultTrue("HasDC", "PropertyPageHasDC")}}}),
        {Always("Appearance"),
         IfEnds("AutoRedraw", "True"),
         Always("BackColor"),
         Always("Caption"),
         Always("ClientHeight"),
         Always("ClientLeft"),
         Always("ClientTop"),
         Always("ClientWidth"),
         IfEnds("ClipControls", "False"),
         Always("DrawMode"),
         Always("DrawStyle"),
         Always("DrawWidth"),
         Always("FillColor"),
         Always("FillStyle"),
         FontBlock(),
         IfEnds("FontTransparent", "False"),
         Always("ForeColor"),
         IfEnds("HasDC", "False"),
         Always("HelpContextID"),
         IfEnds("KeyPreview", "True"),
         IfEnds("LockControls", "True"),
         Always("MouseIcon"),
         Always("MousePointer"),
         Always("OLEDropMode"),
         Always("Palette"),
         Always("PaletteMode"),
         Always("Picture"),
         Always("RightToLeft"),
         Always("ScaleHeight"),
         Unless("ScaleMode", "Twip"),
         Always("ScaleWidth"),
         Always("Tag")}};
    return table;
}

const LineTable& UserDocumentLineTable() {
    static const LineTable table{"UserDocument",
                                 kFormSeparator,
                                 4,
                                 RowsOf({3,  4,  10, 11, 25, 27, 28, 29, 30, 31, 33, 35, 46, 47,
                                         49, 50, 53, 59, 61, 64, 65, 66, 67, 69, 71, 72, 73},
                                        {{70, {DefaultTrue("HasDC", "UserDocumentHasDC")}}}),
                                 {Always("Appearance"),
                                  IfEnds("AutoRedraw", "True"),
                                  Always("BackColor"),
                                  Always("ClientHeight"),
                                  Always("ClientLeft"),
                                  Always("ClientTop"),
                                  Always("ClientWidth"),
                                  IfEnds("ClipControls", "False"),
                                  Always("DrawMode"),
                                  Always("DrawStyle"),
                                  Always("DrawWidth"),
                                  Always("FillColor"),
                                  Always("FillStyle"),
                                  FontBlock(),
                                  IfEnds("FontTransparent", "False"),
                                  Always("ForeColor"),
                                  IfEnds("HasDC", "False"),
                                  Unless("Icon", kDefaultIcon),
                                  IfEnds("KeyPreview", "True"),
                                  IfEnds("LockControls", "True"),
                                  Always("MouseIcon"),
                                  Always("MousePointer"),
                                  Always("OLEDropMode"),
                                  Always("Palette"),
                                  Always("PaletteMode"),
                                  Always("Picture"),
                                  Always("RightToLeft"),
                                  Always("ScaleHeight"),
                                  Unless("ScaleMode", "Twip"),
                                  Always("ScaleWidth"),
                                  Always("Tag"),
                                  IfEnds("Visible", "False"),
                                  IfEnds("WhatsThisButton", "True"),
                                  IfEnds("WhatsThisHelp", "True"),
                                  Always("WindowState")}};
    return table;
}

}  // namespace redere6
