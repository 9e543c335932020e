// The script's annotation tables of the timer, line, menu, shape, image, scroll bar and the three
// file-system list controls: their rows, their odd names, and their agreement with the property
// readers of the same kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"

using namespace redere6;

namespace {

struct KindFacts {
    const AnnotationTable& (*Table)();
    RowTable (*ReaderRows)();
    std::string_view Kind;
    NamePolicy Policy;
    std::size_t RowCount;
    AnnotationRow First;
    AnnotationRow Last;
    std::vector<std::uint8_t> Unannotated;
};

const AnnotationRow kIndexRow{1, ValueShape::Plain, {")_Index"}};

const KindFacts kKinds[] = {
    {TimerAnnotations,
     TimerRows,
     "Timer",
     NamePolicy::ControlKind,
     6,
     kIndexRow,
     {8, ValueShape::Plain, {")_Top"}},
     {}},
    {LineAnnotations,
     LineRows,
     "Line",
     NamePolicy::ControlKind,
     11,
     kIndexRow,
     {12, ValueShape::Plain, {")_BorderWidth"}},
     {}},
    {MenuAnnotations,
     MenuRows,
     "Menu",
     NamePolicy::Menu,
     11,
     kIndexRow,
     {13, ValueShape::Plain, {")_NegotiatePosition"}},
     {10}},
    {ShapeAnnotations,
     ShapeRows,
     "Shape",
     NamePolicy::ControlKind,
     13,
     kIndexRow,
     {17, ValueShape::Plain, {")_FillStyle"}},
     {}},
    {ImageAnnotations,
     ImageRows,
     "Image",
     NamePolicy::ControlKind,
     21,
     kIndexRow,
     {27, ValueShape::Plain, {")_DataFormat"}},
     {}},
    {HScrollBarAnnotations,
     HScrollBarRows,
     "HScrollBar",
     NamePolicy::ControlKind,
     20,
     kIndexRow,
     {26, ValueShape::Plain, {")_CausesValidation"}},
     {}},
    {VScrollBarAnnotations,
     VScrollBarRows,
     "VScrollBar",
     NamePolicy::ControlKind,
     20,
     kIndexRow,
     {26, ValueShape::Plain, {")_CausesValidation"}},
     {}},
    {DriveListBoxAnnotations,
     DriveListBoxRows,
     "DriveListBox",
     NamePolicy::ControlKind,
     20,
     kIndexRow,
     {37, ValueShape::Plain, {")_CausesValidation"}},
     {}},
    {DirListBoxAnnotations,
     DirListBoxRows,
     "DirListBox",
     NamePolicy::ControlKind,
     21,
     kIndexRow,
     {39, ValueShape::Plain, {")_CausesValidation"}},
     {}},
    {FileListBoxAnnotations,
     FileListBoxRows,
     "FileListBox",
     NamePolicy::ControlKind,
     28,
     kIndexRow,
     {48, ValueShape::Plain, {")_CausesValidation"}},
     {}},
};

const AnnotationRow* RowOf(const AnnotationTable& table, std::uint8_t id) {
    for (const AnnotationRow& row : table.Rows)
        if (row.Id == id) return &row;
    return nullptr;
}

void ExpectRow(const AnnotationRow& actual, const AnnotationRow& expected, std::string_view kind) {
    EXPECT_EQ(actual.Id, expected.Id) << kind;
    EXPECT_EQ(actual.Shape, expected.Shape) << kind << " id " << int(expected.Id);
    EXPECT_EQ(actual.Names, expected.Names) << kind << " id " << int(expected.Id);
}

// The value item a reader's encoding calls for: texts by their width, the control position block,
// stored pictures; every number and every font or data-format block is one plain array.
ValueShape ShapeOfEncoding(Encoding encoding) {
    switch (encoding) {
        case Encoding::Text: return ValueShape::NarrowText;
        case Encoding::WideText: return ValueShape::WideText;
        case Encoding::ControlPosition: return ValueShape::Position;
        case Encoding::Picture: return ValueShape::Picture;
        default: return ValueShape::Plain;
    }
}

TEST(AnnotationTablesControlsA, EachTableHasItsKindPolicyCountAndEnds) {
    for (const KindFacts& facts : kKinds) {
        const AnnotationTable& table = facts.Table();
        EXPECT_EQ(table.Kind, facts.Kind);
        EXPECT_EQ(table.Policy, facts.Policy) << facts.Kind;
        ASSERT_EQ(table.Rows.size(), facts.RowCount) << facts.Kind;
        ExpectRow(table.Rows.front(), facts.First, facts.Kind);
        ExpectRow(table.Rows.back(), facts.Last, facts.Kind);
        EXPECT_EQ(std::vector<std::uint8_t>(table.Unannotated.begin(), table.Unannotated.end()), facts.Unannotated)
            << facts.Kind;
    }
}

TEST(AnnotationTablesControlsA, IdsAscendStrictlyAndNoTwoItemsOfAControlShareAName) {
    for (const KindFacts& facts : kKinds) {
        const AnnotationTable& table = facts.Table();
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < table.Rows.size(); ++i) {
            const AnnotationRow& row = table.Rows[i];
            if (i > 0) {
                EXPECT_LT(table.Rows[i - 1].Id, row.Id) << facts.Kind;
            }
            for (std::string_view name : row.Names) {
                if (name.empty()) continue;
                EXPECT_TRUE(name.starts_with(")_")) << facts.Kind << " " << name;
                EXPECT_TRUE(names.insert(name).second) << facts.Kind << " repeats " << name;
            }
        }
    }
}

// Every id a reader decodes is annotated or deliberately left out, and the annotator knows no id
// that the reader would refuse with its order error.
TEST(AnnotationTablesControlsA, RowsMatchTheIdsAndEncodingsOfTheKindsReader) {
    for (const KindFacts& facts : kKinds) {
        const AnnotationTable& table = facts.Table();
        const RowTable reader = facts.ReaderRows();
        for (const PropertyRow& property : reader) {
            const bool left = std::ranges::find(table.Unannotated, property.Id) != table.Unannotated.end();
            const AnnotationRow* row = RowOf(table, property.Id);
            EXPECT_NE(left, row != nullptr) << facts.Kind << " id " << int(property.Id);
            if (row) {
                EXPECT_EQ(row->Shape, ShapeOfEncoding(property.Enc)) << facts.Kind << " id " << int(row->Id);
            }
        }
        for (const AnnotationRow& row : table.Rows)
            EXPECT_NE(FindRow(reader, row.Id), nullptr) << facts.Kind << " annotates unread id " << int(row.Id);
        for (std::uint8_t id : table.Unannotated)
            EXPECT_NE(FindRow(reader, id), nullptr) << facts.Kind << " leaves out unread id " << int(id);
    }
}

TEST(AnnotationTablesControlsA, TextPositionAndPictureRowsCarryTheirNames) {
    struct Case {
        const AnnotationTable& (*Table)();
        AnnotationRow Row;
    };
    const Case cases[] = {
        {TimerAnnotations, {5, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
        {LineAnnotations, {9, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
        {MenuAnnotations, {3, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}}},
        {ShapeAnnotations, {4, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}}},
        {ImageAnnotations, {2, ValueShape::Picture, {")_Picture"}}},
        {ImageAnnotations, {3, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}}},
        {ImageAnnotations, {16, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSource"}}},
        {ImageAnnotations, {26, ValueShape::NarrowText, {")_DataMemberLength", ")_DataMember"}}},
        {HScrollBarAnnotations, {2, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}}},
        {VScrollBarAnnotations, {22, ValueShape::Picture, {")_MouseIcon"}}},
        {DriveListBoxAnnotations, {29, ValueShape::Picture, {")_MouseIcon"}}},
        {DriveListBoxAnnotations, {34, ValueShape::NarrowText, {")_ToolTipTextLength", ")_ToolTipText"}}},
        {DirListBoxAnnotations, {26, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
        {FileListBoxAnnotations, {13, ValueShape::NarrowText, {")_PatternLength", ")_Pattern"}}},
        {FileListBoxAnnotations, {31, ValueShape::Picture, {")_DragIcon"}}},
        {FileListBoxAnnotations, {33, ValueShape::WideText, {")_TagLength", ")_Tag"}}},
    };
    for (const Case& c : cases) {
        const AnnotationTable& table = c.Table();
        const AnnotationRow* row = RowOf(table, c.Row.Id);
        ASSERT_NE(row, nullptr) << table.Kind << " id " << int(c.Row.Id);
        ExpectRow(*row, c.Row, table.Kind);
    }
}

// Names that differ from their property's name, and ids whose meaning moves between kinds.
TEST(AnnotationTablesControlsA, OddNamesStandAsTheTablesGiveThem) {
    struct Case {
        const AnnotationTable& (*Table)();
        std::uint8_t Id;
        std::string_view Name;
    };
    const Case cases[] = {
        {MenuAnnotations, 8, ")_ShortcutID"},
        {ImageAnnotations, 20, ")_WhatsThisHelp"},
        {HScrollBarAnnotations, 23, ")_WhatsThisHelp"},
        {DriveListBoxAnnotations, 31, ")_WhatsThisHelp"},
        {DirListBoxAnnotations, 32, ")_WhatsThisHelp"},
        {FileListBoxAnnotations, 42, ")_WhatsThisHelp"},
        {TimerAnnotations, 7, ")_Left"},
        {LineAnnotations, 3, ")_X1"},
        {LineAnnotations, 6, ")_Y2"},
        {DriveListBoxAnnotations, 30, ")_Font"},
        {DirListBoxAnnotations, 30, ")_MouseIcon"},
        {DirListBoxAnnotations, 31, ")_Font"},
        {FileListBoxAnnotations, 41, ")_Font"},
        {ImageAnnotations, 27, ")_DataFormat"},
        {FileListBoxAnnotations, 19, ")_System"},
    };
    for (const Case& c : cases) {
        const AnnotationTable& table = c.Table();
        const AnnotationRow* row = RowOf(table, c.Id);
        ASSERT_NE(row, nullptr) << table.Kind << " id " << int(c.Id);
        EXPECT_EQ(row->Names[0], c.Name) << table.Kind << " id " << int(c.Id);
    }
}

TEST(AnnotationTablesControlsA, BothScrollBarsShareOneSetOfRows) {
    const AnnotationTable& horizontal = HScrollBarAnnotations();
    const AnnotationTable& vertical = VScrollBarAnnotations();
    ASSERT_EQ(horizontal.Rows.size(), vertical.Rows.size());
    for (std::size_t i = 0; i < horizontal.Rows.size(); ++i)
        ExpectRow(vertical.Rows[i], horizontal.Rows[i], "VScrollBar");
}

}  // namespace
