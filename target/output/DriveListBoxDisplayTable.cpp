// Object Details of a DriveListBox's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// The position block is id 4, and its FixControlSigns row comes first so the four number rows read
// sign-corrected values. TabIndex sits at id 11, right after MousePointer, and there is no row for
// ids 12 to 22. FontBold here uses TrueIfNotZero, so any non-zero value prints True, while the
// other kinds' tables show True only for -1. WhatsThisHelpID prints in decimal, and DragMode uses
// the shared Automatic/Manual texts.
constexpr DisplayRow kDriveListBoxRows[] = {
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
    {11, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {23, kAnyShownKind, F::Enumerated, "DragMode: ", "DragMode", &kAutomaticModeNames},
    {24, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {25, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {26, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {28, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {29, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {30, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {30, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {30, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {30, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough ", "FontStrikethrough"},
    {30, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {30, kAnyShownKind, F::TrueIfNotZero, "   Bold: ", "FontBold"},
    {30, kAnyShownKind, F::Number, "   CharacterSet: ", "FontCharset"},
    {31, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {32, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {34, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {35, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {37, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kDriveListBoxListing[] = {255, 32, 2,  37, 24, 23, 8,  30, 3, 4, 28,
                                                 1,   29, 10, 35, 11, 25, 26, 34, 9, 31};

// No kind text or kind-text ids are set, so the listing passes "" for each of its 21 ids. QuietIds
// stays empty.
constexpr KindDisplay kDriveListBox{"DriveListBox", kDriveListBoxRows, kDriveListBoxListing, "", {}};

}  // namespace

// Returns the constant DriveListBox table, which the registry entry for ControlKind::DriveListBox
// calls.
const KindDisplay& DriveListBoxDisplay() { return kDriveListBox; }

}  // namespace redere6
