// The script's annotation tables of the timer, line, menu, shape, image, scroll bar and the three
// file-system list controls: their rows, their odd names, and their agreement with the property
// readers of the same kinds.
#include <gtest/gtest.h>

#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"
#include "tests/AnnotationTableFacts.h"

using namespace redere6;
using namespace annotationfacts;

namespace {

// Every kind in this file starts with the same first row: id 1, one plain value named ")_Index".
const AnnotationRow kIndexRow{1, ValueShape::Plain, {")_Index"}};

// Built once on the first call and shared by every test. Each entry gives a kind's annotation
// table, its reader's rows, its kind name, its name policy, a number checked with the ends, and
// its first and last rows. The number need not match the last id: Image has 21 and ends at id 27.
// Menu alone uses the menu name policy and has a non-empty final list.
const std::vector<TableFacts>& Kinds() {
    static const std::vector<TableFacts> kinds = {
        {TimerAnnotations(),
         TimerRows(),
         "Timer",
         NamePolicy::ControlKind,
         6,
         kIndexRow,
         {8, ValueShape::Plain, {")_Top"}},
         {}},
        {LineAnnotations(),
         LineRows(),
         "Line",
         NamePolicy::ControlKind,
         11,
         kIndexRow,
         {12, ValueShape::Plain, {")_BorderWidth"}},
         {}},
        {MenuAnnotations(),
         MenuRows(),
         "Menu",
         NamePolicy::Menu,
         11,
         kIndexRow,
         {13, ValueShape::Plain, {")_NegotiatePosition"}},
         {10}},
        {ShapeAnnotations(),
         ShapeRows(),
         "Shape",
         NamePolicy::ControlKind,
         13,
         kIndexRow,
         {17, ValueShape::Plain, {")_FillStyle"}},
         {}},
        {ImageAnnotations(),
         ImageRows(),
         "Image",
         NamePolicy::ControlKind,
         21,
         kIndexRow,
         {27, ValueShape::Plain, {")_DataFormat"}},
         {}},
        {HScrollBarAnnotations(),
         HScrollBarRows(),
         "HScrollBar",
         NamePolicy::ControlKind,
         20,
         kIndexRow,
         {26, ValueShape::Plain, {")_CausesValidation"}},
         {}},
        {VScrollBarAnnotations(),
         VScrollBarRows(),
         "VScrollBar",
         NamePolicy::ControlKind,
         20,
         kIndexRow,
         {26, ValueShape::Plain, {")_CausesValidation"}},
         {}},
        {DriveListBoxAnnotations(),
         DriveListBoxRows(),
         "DriveListBox",
         NamePolicy::ControlKind,
         20,
         kIndexRow,
         {37, ValueShape::Plain, {")_CausesValidation"}},
         {}},
        {DirListBoxAnnotations(),
         DirListBoxRows(),
         "DirListBox",
         NamePolicy::ControlKind,
         21,
         kIndexRow,
         {39, ValueShape::Plain, {")_CausesValidation"}},
         {}},
        {FileListBoxAnnotations(),
         FileListBoxRows(),
         "FileListBox",
         NamePolicy::ControlKind,
         28,
         kIndexRow,
         {48, ValueShape::Plain, {")_CausesValidation"}},
         {}},
    };
    return kinds;
}

TEST(AnnotationTablesControlsA, EachTableHasItsKindPolicyCountAndEnds) {
    // Each kind is checked with its own name, policy, number and end rows.
    for (const TableFacts& facts : Kinds()) ExpectTableFacts(facts);
}

TEST(AnnotationTablesControlsA, IdsAscendStrictlyAndNoTwoItemsOfAControlShareAName) {
    for (const TableFacts& facts : Kinds()) {
        // Each table is checked on its own: names that suit their value shapes, text length names
        // that follow their texts' names, and no name used twice.
        ExpectNamesFitShapes(facts.Table);
        ExpectTextLengthsNamedAfterTexts(facts.Table);
        ExpectNoNameTwice(facts.Table);
    }
}

// Every id a reader decodes is annotated or deliberately left out, and the annotator knows no id
// that the reader would refuse with its order error.
TEST(AnnotationTablesControlsA, RowsMatchTheIdsAndEncodingsOfTheKindsReader) {
    // The reader rows given for each kind are what the table is compared with.
    for (const TableFacts& facts : Kinds()) ExpectAgreesWithReader(facts);
}

TEST(AnnotationTablesControlsA, TextPositionAndPictureRowsCarryTheirNames) {
    // Each entry pins one row by id with its shape and names: a text row has two names, the length
    // first, a position row four, and a picture row one. Timer's Tag is read as wide characters
    // and Menu's Caption as narrow ones.
    const PinnedRow rows[] = {
        {TimerAnnotations(), {5, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
        {LineAnnotations(), {9, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
        {MenuAnnotations(), {3, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}}},
        {ShapeAnnotations(), {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}}},
        {ImageAnnotations(), {2, ValueShape::Picture, {")_Picture"}}},
        {ImageAnnotations(), {3, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}}},
        {ImageAnnotations(), {16, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}}},
        {ImageAnnotations(), {26, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}}},
        {HScrollBarAnnotations(), {2, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}}},
        {VScrollBarAnnotations(), {22, ValueShape::Picture, {")_MouseIcon"}}},
        {DriveListBoxAnnotations(), {29, ValueShape::Picture, {")_MouseIcon"}}},
        {DriveListBoxAnnotations(), {34, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}}},
        {DirListBoxAnnotations(), {26, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
        {FileListBoxAnnotations(), {13, ValueShape::NarrowText, {")_PatternLength", ")_Pattern"}}},
        {FileListBoxAnnotations(), {31, ValueShape::Picture, {")_DragIcon"}}},
        {FileListBoxAnnotations(), {33, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
    };
    ExpectPinnedRows(rows);
}

// Names that differ from their property's name, and ids whose meaning moves between kinds.
TEST(AnnotationTablesControlsA, OddNamesStandAsTheTablesGiveThem) {
    // The same meaning can sit at different ids: Font is id 30 on the DriveListBox but 31 on the
    // DirListBox, where 30 is MouseIcon. Timer's id 7 is named ")_Left", and Line uses ")_X1" and
    // ")_Y2".
    const PinnedName names[] = {
        {MenuAnnotations(), 8, ")_ShortcutID"},
        {ImageAnnotations(), 20, ")_WhatsThisHelp"},
        {HScrollBarAnnotations(), 23, ")_WhatsThisHelp"},
        {DriveListBoxAnnotations(), 31, ")_WhatsThisHelp"},
        {DirListBoxAnnotations(), 32, ")_WhatsThisHelp"},
        {FileListBoxAnnotations(), 42, ")_WhatsThisHelp"},
        {TimerAnnotations(), 7, ")_Left"},
        {LineAnnotations(), 3, ")_X1"},
        {LineAnnotations(), 6, ")_Y2"},
        {DriveListBoxAnnotations(), 30, ")_Font"},
        {DirListBoxAnnotations(), 30, ")_MouseIcon"},
        {DirListBoxAnnotations(), 31, ")_Font"},
        {FileListBoxAnnotations(), 41, ")_Font"},
        {ImageAnnotations(), 27, ")_DataFormat"},
        {FileListBoxAnnotations(), 19, ")_System"},
    };
    ExpectPinnedNames(names);
}

TEST(AnnotationTablesControlsA, BothScrollBarsShareOneSetOfRows) {
    const AnnotationTable& horizontal = HScrollBarAnnotations();
    const AnnotationTable& vertical = VScrollBarAnnotations();
    // Asserting equal sizes first keeps the loop from reading past the end of either table.
    ASSERT_EQ(horizontal.Rows.size(), vertical.Rows.size());
    // Rows are compared index by index, so the two tables must also agree in order.
    for (std::size_t i = 0; i < horizontal.Rows.size(); ++i) ExpectSameRow(vertical.Rows[i], horizontal.Rows[i]);
}

}  // namespace
