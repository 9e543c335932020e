// Object Details of a Line's properties; its end points are signed dwords.
#include "target/output/DisplayRows.h"
#include "target/output/GraphicControlTexts.h"

namespace redere6 {

namespace {

using F = DisplayForm;

// Rows sharing an id form one property group: each end point (ids 3 to 6) has an unlabelled
// FixSign row placed ahead of its labelled Number row, both naming the same property. No row
// carries id 8.
const DisplayRow kLineRows[] = {
    {255, kAnyShownKind, F::Text, "Name: ", "Name"},
    {1, kAnyShownKind, F::Index, "Index: ", "Index"},
    {2, kAnyShownKind, F::Colour, "BorderColor: &H", "BorderColor"},
    {3, kAnyShownKind, F::FixSign, "", "X1"},
    {3, kAnyShownKind, F::Number, "X1: ", "X1"},
    {4, kAnyShownKind, F::FixSign, "", "Y1"},
    {4, kAnyShownKind, F::Number, "Y1: ", "Y1"},
    {5, kAnyShownKind, F::FixSign, "", "X2"},
    {5, kAnyShownKind, F::Number, "X2: ", "X2"},
    {6, kAnyShownKind, F::FixSign, "", "Y2"},
    {6, kAnyShownKind, F::Number, "Y2: ", "Y2"},
    {7, kAnyShownKind, F::TrueIfNotZero, "Visible: ", "Visible"},
    {9, kAnyShownKind, F::Text, "Tag: ", "Tag"},
    {10, kAnyShownKind, F::Enumerated, "DrawMode: ", "DrawMode", &kGraphicDrawModeNames},
    {11, kAnyShownKind, F::Enumerated, "BorderStyle: ", "BorderStyle", &kGraphicBorderStyleNames},
    {12, kAnyShownKind, F::Number, "BorderWidth: ", "BorderWidth"},
};

// Alphabetical by property name.
constexpr std::uint8_t kLineListing[] = {255, 2, 11, 12, 10, 1, 9, 7, 3, 5, 4, 6};

// Pairs the rows with kLineListing, whose twelve ids are exactly the row ids, each once: Name
// (255) first, then the rest by property name.
const KindDisplay kLine{"Line", kLineRows, kLineListing, "", {}};

}  // namespace

// The table is a namespace-scope constant, so the returned reference stays valid for the whole
// run.
const KindDisplay& LineDisplay() { return kLine; }

}  // namespace redere6
