// Object Details of an Image's properties.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

constexpr EnumText kFixedSingle[] = {{1, "1 - Fixed Single"}};
// Any value other than 1 shows "0 - None".
constexpr Enumeration kBorderStyleNames{kFixedSingle, "0 - None"};

constexpr EnumText kAutomatic[] = {{1, "1 - Automatic"}};
// One table serves both DragMode and OLEDragMode. Any value other than 1 shows "0 - Manual".
constexpr Enumeration kDragModeNames{kAutomatic, "0 - Manual"};

constexpr EnumText kDropModes[] = {{1, "1 - Manual"}, {2, "2 - Automatic"}};
// 0 and any value above 2 show "0 - None".
constexpr Enumeration kDropModeNames{kDropModes, "0 - None"};

// Id 3 holds the sign fix followed by the four position rows. Id 27 is a DataFormat row with empty
// label and property texts.
constexpr DisplayRow kImageRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::Text, "Picture: ", "Picture"},
    {3, kAnyShownKind, F::FixControlSigns, "", ""},
    {3, kAnyShownKind, F::Number, "Left: ", "Left"},
    {3, kAnyShownKind, F::Number, "Top: ", "Top"},
    {3, kAnyShownKind, F::Number, "Height: ", "Height"},
    {3, kAnyShownKind, F::Number, "Width: ", "Width"},
    {7, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {8, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {9, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {10, kAnyShownKind, F::TrueIfMinusOne, "Stretch: ", "Stretch"},
    {12, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {13, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {14, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {15, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderStyleNames},
    {16, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {17, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {19, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {20, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {21, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {23, kAnyShownKind, F::Text, "ToolTipText: ", "ToolTipText"},
    {24, kAnyShownKind, F::Enumerated, "OLEDragMode: ", "OLEDragMode", &kDragModeNames},
    {25, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kDropModeNames},
    {26, kAnyShownKind, F::Text, "DataMember: ", "DataMember"},
    {27, kAnyShownKind, F::DataFormat, "", ""},
};

// Alphabetical by property name, MousePointer before MouseIcon.
constexpr std::uint8_t kImageListing[] = {255, 21, 15, 17, 27, 26, 16, 13, 12, 7, 3,
                                          1,   9,  19, 24, 25, 2,  10, 14, 23, 8, 20};

// The listing holds each of the 22 distinct row ids once. Id 9, MousePointer, is placed before id
// 19, MouseIcon.
constexpr KindDisplay kImage{"Image", kImageRows, kImageListing, "", {}};

}  // namespace

// Returns a reference that stays valid for the whole program.
const KindDisplay& ImageDisplay() { return kImage; }

}  // namespace redere6
