// Object Details of an OLE container's properties, misspellings included.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// BorderStyle 0 alone has its own text; every other value reads "1 - Fixed Single".
constexpr EnumText kFixedSingle[] = {{0, "0 - None"}};
constexpr Enumeration kBorderStyleNames{kFixedSingle, "1 - Fixed Single"};

// DragMode 1 reads "1 - Automatic"; any other value, 0 included, reads "0 - Manual".
constexpr EnumText kAutomatic[] = {{1, "1 - Automatic"}};
constexpr Enumeration kDragModeNames{kAutomatic, "0 - Manual"};

// UpdateOptions 1 and 2 are listed; 0 or an unlisted value reads "0 - Automatic".
constexpr EnumText kUpdateOptions[] = {{1, "1 - Frozen"}, {2, "2 - Manual"}};
constexpr Enumeration kUpdateOptionNames{kUpdateOptions, "0 - Automatic"};

// The AutoSize text begins with a blank.
constexpr EnumText kSizeModes[] = {{1, "1 - Stretch"}, {2, " 2 - AutoSize"}, {3, "3 - Zoom"}};
// SizeMode 1 to 3 are listed, so 2 prints with its leading blank; 0 and other values read "0 -
// Clip".
constexpr Enumeration kSizeModeNames{kSizeModes, "0 - Clip"};

// AutoActivate lists 0, 1 and 3; the missing 2, and any value past the list, take the second text.
constexpr EnumText kActivations[] = {{0, "0 - Manual"}, {1, "1 - GetFocus"}, {3, "3 - Automatic"}};
constexpr Enumeration kAutoActivateNames{kActivations, "2 - DoubleClick"};

// OLETypeAllowed 0 and 1 are listed; 2 and anything else read "2 - Either".
constexpr EnumText kTypesAllowed[] = {{0, "0 - Linked"}, {1, "1 - Embedded"}};
constexpr Enumeration kOleTypeAllowedNames{kTypesAllowed, "2 - Either"};

// DisplayType 1 reads "1 - Icon"; any other value reads "0 - Content".
constexpr EnumText kIcon[] = {{1, "1 - Icon"}};
constexpr Enumeration kDisplayTypeNames{kIcon, "0 - Content"};

// BackStyle 0 alone is listed; every other value reads the second text.
constexpr EnumText kTransparent[] = {{0, "0 - Transparent"}};
constexpr Enumeration kBackStyleNames{kTransparent, "1 - Opague"};

// Id 3 holds one unlabelled FixControlSigns row ahead of Left, Top, Height and Width. Verb and
// MiscFlags use the Colour form behind an "&H" label, the same form as BackColor, and
// OLEObjectBlob alone uses TextWhenSet. The ids are not contiguous: the rows jump from 25 to 36
// and from 54 to 66.
constexpr DisplayRow kOleRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {3, kAnyShownKind, F::FixControlSigns, "", ""},
    {3, kAnyShownKind, F::Number, "Left: ", "Left"},
    {3, kAnyShownKind, F::Number, "Top: ", "Top"},
    {3, kAnyShownKind, F::Number, "Height: ", "Height"},
    {3, kAnyShownKind, F::Number, "Width: ", "Width"},
    {7, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {9, kAnyShownKind, F::Enumerated, "Dragmode: ", "DragMode", &kDragModeNames},
    {10, kAnyShownKind, F::Text, "DragIcon: ", "DragIcon"},
    {11, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {12, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderStyleNames},
    {13, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {14, kAnyShownKind, F::TrueIfNotZero, "TabStop: ", "TabStop"},
    {15, kAnyShownKind, F::Number, "TabIndex: ", "TabIndex"},
    {16, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {17, kAnyShownKind, F::Text, "Class: ", "Class"},
    {19, kAnyShownKind, F::Text, "SourceDoc: ", "SourceDoc"},
    {20, kAnyShownKind, F::Text, "SourceItem: ", "SourceItem"},
    {21, kAnyShownKind, F::Enumerated, "UpdateOptions: ", "UpdateOptions", &kUpdateOptionNames},
    {22, kAnyShownKind, F::Text, "HostName: ", "HostName"},
    {23, kAnyShownKind, F::Enumerated, "SizeMode: ", "SizeMode", &kSizeModeNames},
    {24, kAnyShownKind, F::Enumerated, "AutoActivate: ", "AutoActivate", &kAutoActivateNames},
    {25, kAnyShownKind, F::TrueIfNotZero, "AutoVerbMenu: ", "AutoVerbMenu"},
    {36, kAnyShownKind, F::Enumerated, "OLETypeAllowed: ", "OLETypeAllowed", &kOleTypeAllowedNames},
    {41, kAnyShownKind, F::Colour, "Verb: &H", "Verb"},
    {44, kAnyShownKind, F::Colour, "MiscFlags: &H", "MiscFlags"},
    {45, kAnyShownKind, F::TextWhenSet, "OLEObjectBlob:  ", "OLEObjectBlob"},
    {47, kAnyShownKind, F::TrueIfNotZero, "CausesValidation: ", "CausesValidation"},
    {50, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {51, kAnyShownKind, F::Enumerated, "DisplayType: ", "DisplayType", &kDisplayTypeNames},
    {53, kAnyShownKind, F::Enumerated, "BackStyle: ", "BackStyle", &kBackStyleNames},
    {54, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {66, kAnyShownKind, F::Text, "DataField: ", "DataField"},
    {67, kAnyShownKind, F::Text, "DataSource: ", "DataSource"},
    {69, kAnyShownKind, F::TrueIfMinusOne, "OLEDropAllowed: ", "OLEDropAllowed"},
    {70, kAnyShownKind, F::Number, "WhatsThisHelpID: ", "WhatsThisHelpID"},
    {72, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
};

// The listing shows the Name, the Class and the HostName only.
constexpr std::uint8_t kOleListing[] = {255, 17, 22};

// Carries the full row table although the listing names only three ids, with the text and the
// braced field left empty as for the other kinds.
constexpr KindDisplay kOle{"Ole", kOleRows, kOleListing, "", {}};

}  // namespace

// Returns the constant by reference; it lives for the whole program.
const KindDisplay& OleDisplay() { return kOle; }

}  // namespace redere6
