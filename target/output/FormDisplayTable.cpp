// Object Details of the five form kinds' own properties. The texts stand as the users of the
// reports know them, misspellings included.
#include "target/output/DisplayRows.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// ScaleMode lists 0 to 6. The value 7, and any value outside 0 to 7 such as 9, takes the Else text
// "7 - Centimeter".
constexpr EnumText kScaleModes[] = {{0, "0 - User"},      {1, "1 - Twip"}, {2, "2 - Point"},     {3, "3 - Pixel"},
                                    {4, "4 - Character"}, {5, "5 - Inch"}, {6, "6 - Millimeter"}};
constexpr Enumeration kScaleModeNames{kScaleModes, "7 - Centimeter"};

constexpr EnumText kTransparent[] = {{0, "0 - Transparent"}};
// Only 0 is listed, so 1 and every other nonzero value show the Else text.
constexpr Enumeration kBackStyleNames{kTransparent, "1 - Opague"};

constexpr EnumText kBorderStyles[] = {{0, "0 - None"},
                                      {1, "1 - Fixed Single"},
                                      {3, "3 - Fixed Dialog"},
                                      {4, "4 - Fixed ToolWIndow"},
                                      {5, "5 - Sizable ToolWIndow"}};
// 2 is left out of the list on purpose. Both TextOf(2) and an unlisted TextOf(6) give "2 -
// Sizable".
constexpr Enumeration kBorderStyleNames{kBorderStyles, "2 - Sizable"};

constexpr EnumText kUserControlBorderStyles[] = {{0, "0 - None"}, {1, "1 - Fixed Single"}};
// Only 0 and 1 are listed for the UserControl border, which its own row reads.
constexpr Enumeration kUserControlBorderStyleNames{kUserControlBorderStyles, ""};

constexpr EnumText kUseRegion[] = {{1, "1 - Use Region"}};
// Any value other than 1 shows "0 - None".
constexpr Enumeration kClipBehaviorNames{kUseRegion, "0 - None"};

constexpr EnumText kDrawModes[] = {{1, "1 - Blackness"},       {2, "2 - Not Merge Pen"}, {3, "3 - Mask Not Pen"},
                                   {4, "4 - Not Copy Pen"},    {5, "5 - Mask Pen Not"},  {6, "6 - Invert"},
                                   {7, "7 - Xor Pen"},         {8, "8 - Not Mask Pen"},  {9, "9 - Mask Pen"},
                                   {10, "10 - Not Xor Pen"},   {11, "11 - Nop"},         {12, "12 - Merge Not Pen"},
                                   {14, "14 - Merge Pen Not"}, {15, "15 - Merge Pen"},   {16, "16 - Whiteness"}};
// DrawMode lists 1 to 16 except 13, so 13 and any value outside 1 to 16 take "13 - Copy Pen".
constexpr Enumeration kDrawModeNames{kDrawModes, "13 - Copy Pen"};

constexpr EnumText kDrawStyles[] = {{1, "1 - Dash"},         {2, "2 - Dot"},         {3, "3 - Dash-Dot"},
                                    {4, "4 - Dash-Dot-Dot"}, {5, "5 - Transparent"}, {6, "6 - Inside Solid"}};
// Any value other than 1 to 6, including 0, shows "0 - Solid".
constexpr Enumeration kDrawStyleNames{kDrawStyles, "0 - Solid"};

constexpr EnumText kFillStyles[] = {{0, "0 - Solid"},           {2, "2 - Horizontal Line"},   {3, "3 - Vertical Line"},
                                    {4, "4 - Upward Diagonal"}, {5, "5 - Downward Diagonal"}, {6, "6 - Cross"},
                                    {7, "7 - Diagonal Cross"}};
// FillStyle leaves 1 out, so TextOf(1) gives "1 - Transparent".
constexpr Enumeration kFillStyleNames{kFillStyles, "1 - Transparent"};

constexpr EnumText kHitBehaviors[] = {{0, "0 - None"}, {2, "2 - Use Paint"}};
// 1 is the value left to the Else text.
constexpr Enumeration kHitBehaviorNames{kHitBehaviors, "1 - Use Region"};

constexpr EnumText kLinkSource[] = {{1, "1 - Source"}};
// Any value other than 1 shows "0 - None".
constexpr Enumeration kLinkModeNames{kLinkSource, "0 - None"};

constexpr EnumText kPaletteModes[] = {{1, "1 - UseZOrder"}, {2, "2 - Custom"}, {3, "3 - Container"}, {4, "4 - None"}};
// 0 and any value above 4 show "0 - Halftone".
constexpr Enumeration kPaletteModeNames{kPaletteModes, "0 - Halftone"};

constexpr EnumText kScrollBars[] = {{0, "0 - None"}, {1, "1 - Horizontal"}, {2, "2 - Vertical"}};
// 3, and any value above it, shows "3 - Both".
constexpr Enumeration kScrollBarNames{kScrollBars, "3 - Both"};

constexpr EnumText kStartUpPositions[] = {{0, "0 - Manual"}, {1, "1 - CenterOwner"}, {2, "2 - CenterScreen"}};
// 3, and any other value not listed, shows "3 - Windows Default".
constexpr Enumeration kStartUpPositionNames{kStartUpPositions, "3 - Windows Default"};

constexpr EnumText kWindowStates[] = {{1, "1 - Minimized"}, {2, "2 - Maximized"}};
// 0 and any value other than 1 or 2 show "0 - Normal".
constexpr Enumeration kWindowStateNames{kWindowStates, "0 - Normal"};

// A bitwise or, so a row marked with it carries both the SDI and the MDI bits.
constexpr std::uint8_t kSdiMdi = kShownSdi | kShownMdi;

// Ids 53, 63, 70, 74 and 78 are the only ids with rows not marked kAnyShownKind. Within each of
// them, the kind-marked rows come before the kAnyShownKind rows. Ids 34 and 89 both print
// "BorderStyle: " but read different properties with different enumerations. Id 25 groups
// ScaleMode with FontTransparent and AutoRedraw. The font group's CharacterSet uses LowByte here,
// where the control tables use Number.
constexpr DisplayRow kFormRows[] = {
    {255, kAnyShownKind, F::Name, "Name: ", "Name"},
    {91, kAnyShownKind, F::Text, "AccessKeys: ", "AccessKeys"},
    {65, kAnyShownKind, F::Enumerated, "Appearance: ", "Appearance", &kAppearanceNames},
    {60, kAnyShownKind, F::TrueIfNotZero, "AutoShowChildren: ", "AutoShowChildren"},
    {25, kAnyShownKind, F::Enumerated, "ScaleMode: ", "ScaleMode", &kScaleModeNames},
    {25, kAnyShownKind, F::TrueIfMinusOne, "FontTransparent: ", "FontTransparent"},
    {25, kAnyShownKind, F::TrueIfMinusOne, "AutoRedraw: ", "AutoRedraw"},
    {3, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {87, kAnyShownKind, F::Enumerated, "BackStyle: ", "BackStyle", &kBackStyleNames},
    {34, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kBorderStyleNames},
    {89, kAnyShownKind, F::Enumerated, "BorderStyle: ", "UserControlBorderStyle", &kUserControlBorderStyleNames},
    {1, kAnyShownKind, F::Text, "Caption: ", "Caption"},
    {63, kShownMdi, F::TrueIfNotZero, "NegotiateToolbar: ", "NegotiateToolbars"},
    {63, kAnyShownKind, F::Enumerated, "ClipBehavior: ", "ClipBehavior", &kClipBehaviorNames},
    {50, kAnyShownKind, F::TrueIfNotZero, "ClipControls: ", "ClipControls"},
    {77, kAnyShownKind, F::TrueIfNotZero, "Continuous Scroll: ", "ContinuousScroll"},
    {40, kAnyShownKind, F::TrueIfNotZero, "ControlBox: ", "ControlBox"},
    {31, kAnyShownKind, F::Enumerated, "DrawMode: ", "DrawMode", &kDrawModeNames},
    {27, kAnyShownKind, F::Enumerated, "DrawStyle: ", "DrawStyle", &kDrawStyleNames},
    {28, kAnyShownKind, F::Number, "DrawWidth: ", "DrawWidth"},
    {9, kAnyShownKind, F::TrueIfNotZero, "Enabled: ", "Enabled"},
    {92, kAnyShownKind, F::TrueIfNotZero, "EditAtDesignTime: ", "EditAtDesignTime"},
    {30, kAnyShownKind, F::Colour, "FillColor: &H", "FillColor"},
    {29, kAnyShownKind, F::Enumerated, "FillStyle: ", "FillStyle", &kFillStyleNames},
    {64, kAnyShownKind, F::Text, "Font: ", "FontName"},
    {64, kAnyShownKind, F::TrueIfNotZero, "   Italic: ", "FontItalic"},
    {64, kAnyShownKind, F::TrueIfNotZero, "   Underline: ", "FontUnderline"},
    {64, kAnyShownKind, F::TrueIfNotZero, "   Strikethrough: ", "FontStrikethrough"},
    {64, kAnyShownKind, F::Number, "   Size: ", "FontSize"},
    {64, kAnyShownKind, F::TrueIfNotZero, "   Bold: ", "FontBold"},
    {64, kAnyShownKind, F::LowByte, "   CharacterSet: ", "FontCharset"},
    {4, kAnyShownKind, F::Colour, "ForeColor: &H", "ForeColor"},
    {42, kAnyShownKind, F::TrueIfNotZero, "HasDC: ", "HasDC"},
    {53, kSdiMdi, F::FixFormSigns, "", ""},
    {53, kSdiMdi, F::Number, "Left: ", "Left"},
    {53, kSdiMdi, F::Number, "Top: ", "Top"},
    {53, kSdiMdi, F::Number, "Width: ", "Width"},
    {53, kSdiMdi, F::Number, "Height: ", "Height"},
    {53, kShownAxd, F::Number, "ScaleLeft: ", "Left"},
    {53, kShownAxd, F::Number, "ScaleTop: ", "Top"},
    {53, kShownAxd, F::Number, "Width: ", "Width"},
    {53, kShownAxd, F::Number, "Height: ", "Height"},
    {53, kAnyShownKind, F::Number, "Left: ", "Left"},
    {53, kAnyShownKind, F::Number, "Top: ", "Top"},
    {53, kAnyShownKind, F::Number, "Width: ", "Width"},
    {53, kAnyShownKind, F::Number, "Height: ", "Height"},
    {51, kAnyShownKind, F::Number, "HelpContextID: ", "HelpContextID"},
    {78, kShownUc, F::PageList, "PropertyPages: ", "PropertyPages"},
    {78, kAnyShownKind, F::SingleBits, "HScrollSmallChange: ", "HScrollSmallChange"},
    {35, kAnyShownKind, F::Text, "Icon: ", "Icon"},
    {49, kAnyShownKind, F::TrueIfMinusOne, "KeyPreview: ", "KeyPreview"},
    {37, kAnyShownKind, F::Enumerated, "LinkMode: ", "LinkMode", &kLinkModeNames},
    {36, kAnyShownKind, F::Text, "LinkTopic: ", "LinkTopic"},
    {61, kAnyShownKind, F::TrueIfMinusOne, "Lock Controls: ", "LockControls"},
    {43, kAnyShownKind, F::Colour, "MaskColor: &H", "MaskColor"},
    {44, kAnyShownKind, F::Text, "MaskPicture: ", "MaskPicture"},
    {38, kAnyShownKind, F::TrueIfNotZero, "MaxButton: ", "MaxButton"},
    {48, kAnyShownKind, F::TrueIfMinusOne, "MDIChild: ", "MDIChild"},
    {39, kAnyShownKind, F::TrueIfNotZero, "MinButton: ", "MinButton"},
    {59, kAnyShownKind, F::Text, "MouseIcon: ", "MouseIcon"},
    {11, kAnyShownKind, F::Enumerated, "MousePointer: ", "MousePointer", &kMousePointerNames},
    {74, kShownUc, F::Enumerated, "HitBehavior: ", "HitBehavior", &kHitBehaviorNames},
    {74, kAnyShownKind, F::TrueIfNotZero, "Moveable: ", "Moveable"},
    {62, kAnyShownKind, F::TrueIfNotZero, "NegotiateMenus: ", "NegotiateMenus"},
    {71, kAnyShownKind, F::Enumerated, "OLEDropMode: ", "OLEDropMode", &kOleDropModeNames},
    {72, kAnyShownKind, F::Text, "Palette: ", "Palette"},
    {73, kAnyShownKind, F::Enumerated, "PaletteMode: ", "PaletteMode", &kPaletteModeNames},
    {76, kAnyShownKind, F::Enumerated, "ScrollBars: ", "UserDocumentScrollBars", &kScrollBarNames},
    {33, kAnyShownKind, F::Text, "Picture: ", "Picture"},
    {69, kAnyShownKind, F::TrueIfMinusOne, "RightToLeft: ", "RightToLeft"},
    {12, kAnyShownKind, F::TrueIfMinusOne, "ScrollBars: ", "ScrollBars"},
    {68, kAnyShownKind, F::TrueIfNotZero, "ShowInTaskbar: ", "ShowInTaskbar"},
    {70, kSdiMdi, F::Enumerated, "StartUpPosition: ", "StartUpPosition", &kStartUpPositionNames},
    {70, kShownUc, F::TrueIfNotZero, "HasDC: ", "UserControlHasDC"},
    {70, kShownAxd, F::TrueIfNotZero, "HasDC: ", "UserDocumentHasDC"},
    {70, kAnyShownKind, F::TrueIfNotZero, "HasDC: ", "PropertyPageHasDC"},
    {47, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {46, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {79, kAnyShownKind, F::SingleBits, "VScrollSmallChange: ", "VScrollSmallChange"},
    {66, kAnyShownKind, F::TrueIfMinusOne, "WhatsThisButton: ", "WhatsThisButton"},
    {67, kAnyShownKind, F::TrueIfMinusOne, "WhatsThisHelp: ", "WhatsThisHelp"},
    {10, kAnyShownKind, F::Enumerated, "WindowState: ", "WindowState", &kWindowStateNames},
};

// The Verbose listings: the Form's serves the MDIForm, UserControl and PropertyPage as well.
constexpr std::uint8_t kFormListing[] = {255, 65, 25, 3,  34, 1,  50, 40, 31, 27, 28, 9,  30, 29,
                                         64,  4,  42, 53, 51, 35, 49, 37, 36, 38, 48, 39, 59, 11,
                                         74,  62, 71, 72, 73, 33, 69, 68, 70, 47, 46, 66, 67, 10};
// This listing brings in ids 76, 77, 78 and 79, which kFormListing leaves out. It drops ids such
// as 1, 9, 10, 34 and 70, which the Form's listing shows.
constexpr std::uint8_t kUserDocumentListing[] = {255, 65, 25, 3,  50, 77, 31, 27, 28, 30, 29, 64, 4,  42,
                                                 53,  78, 35, 49, 59, 11, 71, 72, 73, 33, 69, 76, 47, 79};

// The ids each form kind's reader hands its kind text with.
constexpr std::uint8_t kFormKindTextIds[] = {53, 70, 74};
// Each id list holds the ids among the kind-varying ones (53, 63, 70, 74, 78) that concern that
// kind. The MDIForm list adds 63, where the NegotiateToolbar row is marked kShownMdi.
constexpr std::uint8_t kMdiFormKindTextIds[] = {53, 63, 70, 74};
// Only the UserControl list holds 63, 74 and 78 together; 74 and 78 are the ids of its kShownUc
// rows for HitBehavior and PropertyPages.
constexpr std::uint8_t kUserControlKindTextIds[] = {53, 63, 70, 74, 78};
// The shortest list: only 53 and 70.
constexpr std::uint8_t kPropertyPageKindTextIds[] = {53, 70};
// Holds 78 but not 74 or 63.
constexpr std::uint8_t kUserDocumentKindTextIds[] = {53, 70, 78};

// The four form kinds share kFormRows and kFormListing and differ only in their kind text and id
// list.
constexpr KindDisplay kForm{"Form", kFormRows, kFormListing, "SDI", kFormKindTextIds};
constexpr KindDisplay kMdiForm{"MDIForm", kFormRows, kFormListing, "MDI", kMdiFormKindTextIds};
constexpr KindDisplay kUserControl{"UserControl", kFormRows, kFormListing, "UC", kUserControlKindTextIds};
constexpr KindDisplay kPropertyPage{"PropertyPage", kFormRows, kFormListing, "PP", kPropertyPageKindTextIds};
// A designer shows only its name line, and lists nothing.
constexpr KindDisplay kDesigner{"Designer", kFormRows, {}, "", {}};
// The UserDocument keeps the shared rows but uses its own listing.
constexpr KindDisplay kUserDocument{"UserDocument", kFormRows, kUserDocumentListing, "AXD", kUserDocumentKindTextIds};

}  // namespace

// Each of the six FormKind values maps to a table with static storage. Callers must handle
// nullptr, which comes back for a value outside these enumerators, such as one made by a cast.
const KindDisplay* FormKindDisplay(FormKind kind) {
    switch (kind) {
        case FormKind::Form: return &kForm;
        case FormKind::MdiForm: return &kMdiForm;
        case FormKind::UserControl: return &kUserControl;
        case FormKind::PropertyPage: return &kPropertyPage;
        case FormKind::UserDocument: return &kUserDocument;
        case FormKind::Designer: return &kDesigner;
    }
    return nullptr;
}

}  // namespace redere6
