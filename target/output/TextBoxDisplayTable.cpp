// Object Details of a TextBox's properties, misspellings included.
#include "target/output/ButtonDisplayTexts.h"
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;
using namespace buttontexts;

// LinkMode 0 is not in the list; its text, "0 - None", is the enumeration's second argument.
constexpr EnumText kLinkModes[] = {{1, "1 - Automatic"}, {2, "2 - Manual"}, {3, "3 - Notify"}};
constexpr Enumeration kLinkModeNames{kLinkModes, "0 - None"};

// ScrollBars lists 1 to 3, 3 standing for both bars; 0 is the second argument.
constexpr EnumText kScrollBars[] = {{1, "1 - Horizontal"}, {2, "2 - Vertical"}, {3, "3 - Both"}};
constexpr Enumeration kScrollBarsNames{kScrollBars, "0 - None"};

// Alignment lists 1 and 2; left justify, 0, is the second argument.
constexpr EnumText kAlignments[] = {{1, "1 - Right Justify"}, {2, "2 - Center"}};
constexpr Enumeration kAlignmentNames{kAlignments, "0 - Left Justify"};

// The names alone, without their numbers; "off" in lower case.
constexpr EnumText kImeModes[] = {{0, "No control"},   {1, "On"},
                                  {2, "off"},          {4, "Hiragana"},
                                  {5, "Katakana"},     {6, "Half Katakana"},
                                  {7, "AlphaNumeric"}, {8, "Half AlphaNumeric"},
                                  {9, "Hangul"},       {10, "Half Hangul"}};
// 3 is the one number from 0 to 10 missing from kImeModes, and this enumeration's second argument
// reads "Disable", with no number like the rest.
constexpr Enumeration kImeModeNames{kImeModes, "Disable"};

// OLEDragMode lists only 1; 0 is the second argument.
constexpr EnumText kOleDragAutomatic[] = {{1, "1 - Automatic"}};
constexpr Enumeration kOleDragModeNames{kOleDragAutomatic, "0 - Manual"};

// OLEDropMode lists 1 and 2, with 0 as the second argument.
constexpr EnumText kOleDropModes[] = {{1, "1 - Manual"}, {2, "2 - Automatic"}};
constexpr Enumeration kOleDropModeThreeNames{kOleDropModes, "0 - None"};

// Each row holds a property number, the kinds it is shown for, a display form, a label, a property
// name and, for Enumerated rows, its names. Rows that share a number form one group. Property 4
// holds FixControlSigns and the four position rows. Property 46 holds the font's seven rows, the
// later six labelled with an indent under "Font: ". WhatsThisHelpID uses the Colour form and so
// carries "&H". The rows for MultiLine, Locked, FontBold and RightToLeft use TrueIfMinusOne, while
// the other flags use TrueIfNotZero. The DataFormat row has an empty label and name. Across the 53
// rows there are 41 distinct numbers, which kTextBoxListing names once each. There 46 stands
// between Enabled (8) and ForeColor (3), and 56 between DataField (42) and DataMember (55).
constexpr DisplayRow kTextBoxRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {3, kAnyShownKind, F::Colour, "ForeColor: &H", "ForeColor"},
    {4, kAnyShownKind, F::FixControlSigns, "", ""},
    {4, kAnyShownKind, F::Number, "Left: ", "Left"},
    {4, kAnyShownKind, F::Number, "Top: ", "Top"},
    {4, kAnyShownKind, F::Number, "Height: ", "Height"},
    {4, kAnyShownKind, F::Number, "Width: ", "Width"},
    {8, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {9, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {10, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {11, kAnyShownKind, F::Text, "Text: ", "Text"},
    {18, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {19, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderUnlessFlaggedNames},
    {20, kAnyShownKind, F::Text, "LinkTopic: ", "LinkTopic"},
    {21, kAnyShownKind, F::Text, "LinkItem: ", "LinkItem"},
    {22, kAnyShownKind, F::Enumerated, "LinkMode: ", "LinkMode", &kLinkModeNames},
    {23, kAnyShownKind, F::TrueIfMinusOne, "MultiLine: ", "MultiLine"},
    {24, kAnyShownKind, F::Enumerated, "ScrollBars: ", "ScrollBars", &kScrollBarsNames},
    {29, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kDragModeNames},
    {30, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {31, kAnyShownKind, F::Number, "LinkTimeout: ", "LinkTimeout"},
    {32, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {33, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {34, kAnyShownKind, F::Text, "PasswordChar: ", "PasswordChar"},
    {35, kAnyShownKind, F::TrueIfNotZero, "HideSelection: ", "HideSelection"},
    {36, kAnyShownKind, F::Enumerated, "Alignment: ", "Alignment", &kAlignmentNames},
    {37, kAnyShownKind, F::Number, "MaxLength: ", "MaxLength"},
    {38, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {40, kAnyShownKind, F::Enumerated, "IMEMode: ", "IMEMode", &kImeModeNames},
    {41, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {42, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {44, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {45, kAnyShownKind, F::TrueIfMinusOne, "Locked: ", "Locked"},
    {46, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {46, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {46, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {46, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {46, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {46, kAnyShownKind, F::TrueIfMinusOne, "   Bold: ", "FontBold"},
    {46, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {47, kAnyShownKind, F::Colour, "WhatsThisHelpID: &H", "WhatsThisHelpID"},
    {48, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {50, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {51, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {52, kAnyShownKind, F::Enumerated, "OLEDragMode: ", "OLEDragMode", &kOleDragModeNames},
    {53, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeThreeNames},
    {54, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    {55, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {56, kAnyShownKind, F::DataFormat, "", ""},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kTextBoxListing[] = {255, 36, 48, 2,  19, 54, 42, 56, 55, 41, 30, 29, 8,  46,
                                            3,   4,  38, 35, 40, 1,  21, 22, 31, 20, 45, 37, 44, 10,
                                            23,  52, 53, 34, 50, 24, 18, 32, 33, 11, 51, 9,  47};

// The kind's name, its rows and its listing; the last two fields are left empty.
constexpr KindDisplay kTextBox{"TextBox", kTextBoxRows, kTextBoxListing, "", {}};

}  // namespace

// Returns the file-local constexpr table by reference; it lasts for the whole program.
const KindDisplay& TextBoxDisplay() { return kTextBox; }

}  // namespace redere6
