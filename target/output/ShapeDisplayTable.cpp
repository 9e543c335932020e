// Object Details of a Shape's properties.
#include "target/output/DisplayRows.h"
#include "target/output/GraphicControlTexts.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// Shape values 1 to 5 have their own texts; the text for 0, Rectangle, is given as the
// enumeration's second argument.
constexpr EnumText kShapes[] = {
    {1, "1 - Square"}, {2, "2 - Oval"}, {3, "3 - Circle"}, {4, "4 - Rounded Rectangle"}, {5, "5 - Rounded Square"},
};
constexpr Enumeration kShapeNames{kShapes, "0 - Rectangle"};

// BackStyle lists only 1, with Transparent as the second argument.
constexpr EnumText kOpaque[] = {{1, "1 - Opaque"}};
constexpr Enumeration kBackStyleNames{kOpaque, "0 - Transparent"};

// FillStyle 1 is left out of the list and given as the second argument instead, so the list runs
// 0, then 2 to 7.
constexpr EnumText kFillStyles[] = {
    {0, "0 - Solid"},           {2, "2 - Horizontal Line"},   {3, "3 - Vertical Line"},
    {4, "4 - Upward Diagonal"}, {5, "5 - Downward Diagonal"}, {6, "6 - Cross"},
    {7, "7 - Diagonal Cross"},
};
constexpr Enumeration kFillStyleNames{kFillStyles, "1 - Transparent"};

// Property 4 carries FixControlSigns and the four position rows. The listing names 4 once, between
// FillStyle and Index, where Height sorts. Colour rows end their label in "&H", the prefix of a
// hex number.
const DisplayRow kShapeRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::Colour, "BackColor: &H", "BackColor"},
    {3, kAnyShownKind, F::Colour, "BorderColor: &H", "BorderColor"},
    {4, kAnyShownKind, F::FixControlSigns, "", ""},
    {4, kAnyShownKind, F::Number, "Left: ", "Left"},
    {4, kAnyShownKind, F::Number, "Top: ", "Top"},
    {4, kAnyShownKind, F::Number, "Height: ", "Height"},
    {4, kAnyShownKind, F::Number, "Width: ", "Width"},
    {8, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {10, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {11, kAnyShownKind, F::Enumerated, "Shape: ", "Shape", &kShapeNames},
    {12, kAnyShownKind, F::Enumerated, "DrawMode: ", "DrawMode", &kGraphicDrawModeNames},
    {13, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kGraphicBorderStyleNames},
    {14, kAnyShownKind, F::Number, "BorderWidth: ", "BorderWidth"},
    {15, kAnyShownKind, F::Colour, "FillColor: &H", "FillColor"},
    {16, kAnyShownKind, F::Enumerated, "BackStyle: ", "BackStyle", &kBackStyleNames},
    {17, kAnyShownKind, F::Enumerated, "FillStyle: ", "FillStyle", &kFillStyleNames},
};

// Alphabetical by property name, the position at the place of Height.
constexpr std::uint8_t kShapeListing[] = {255, 2, 16, 3, 13, 14, 12, 15, 17, 4, 1, 11, 10, 8};

// The kind's name, its rows and its listing; the last two fields are left empty.
const KindDisplay kShape{"Shape", kShapeRows, kShapeListing, "", {}};

}  // namespace

// Returns the file-local table by reference, the only way code outside this file reaches it.
const KindDisplay& ShapeDisplay() { return kShape; }

}  // namespace redere6
