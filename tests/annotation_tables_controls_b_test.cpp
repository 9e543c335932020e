// The script annotation tables of the CommandButton, OptionButton, Frame, Data, ListBox and
// ComboBox: their sizes and ends, the shape of every text, position and picture row, the names
// that differ from their properties' names, and their agreement with each kind's property reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"

using namespace redere6;

namespace {

struct KindFacts {
    const AnnotationTable& (*Table)();
    RowTable (*ReaderRows)();
    std::string_view Kind;
    std::size_t RowCount;
    AnnotationRow First;
    AnnotationRow Last;
    std::uint8_t PositionId;
    std::vector<std::uint8_t> NarrowTexts;
    std::vector<std::uint8_t> WideTexts;
    std::vector<std::uint8_t> Pictures;
};

const std::vector<KindFacts>& Kinds() {
    static const std::vector<KindFacts> kinds = {
        {CommandButtonAnnotations,
         CommandButtonRows,
         "CommandButton",
         29,
         {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
         {42, ValueShape::Plain, {")_CausesValidation"}},
         4,
         {1, 37},
         {25},
         {23, 28, 34, 35, 36}},
        {OptionButtonAnnotations,
         OptionButtonRows,
         "OptionButton",
         30,
         {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
         {42, ValueShape::Plain, {")_CausesValidation"}},
         5,
         {1, 34},
         {24},
         {22, 28, 35, 36, 37}},
        {FrameAnnotations,
         FrameRows,
         "Frame",
         22,
         {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
         {34, ValueShape::Plain, {")_BorderStyle"}},
         5,
         {1, 32},
         {22},
         {21, 26}},
        {DataAnnotations,
         DataRows,
         "Data",
         31,
         {1, ValueShape::Plain, {")_Index"}},
         {45, ValueShape::Plain, {")_DefaultCursorType"}},
         2,
         {25, 43},
         {16, 18, 19, 24},
         {31, 32}},
        {ListBoxAnnotations,
         ListBoxRows,
         "ListBox",
         34,
         {1, ValueShape::Plain, {")_Index"}},
         {54, ValueShape::Plain, {")_DataFormat"}},
         4,
         {40, 41, 48, 53},
         {27},
         {25, 38}},
        {ComboBoxAnnotations,
         ComboBoxRows,
         "ComboBox",
         34,
         {1, ValueShape::Plain, {")_Style"}},
         {54, ValueShape::Plain, {")_DataFormat"}},
         5,
         {12, 39, 40, 47, 53},
         {31},
         {29, 37}},
    };
    return kinds;
}

bool SameRow(const AnnotationRow& a, const AnnotationRow& b) {
    return a.Id == b.Id && a.Shape == b.Shape && a.Names == b.Names;
}

const AnnotationRow* RowOf(const AnnotationTable& table, std::uint8_t id) {
    const auto at = std::ranges::find(table.Rows, id, &AnnotationRow::Id);
    return at == table.Rows.end() ? nullptr : &*at;
}

std::size_t NameCount(ValueShape shape) {
    switch (shape) {
        case ValueShape::NarrowText:
        case ValueShape::WideText: return 2;
        case ValueShape::Position: return 4;
        default: return 1;
    }
}

std::vector<std::uint8_t> IdsOfShape(const AnnotationTable& table, ValueShape shape) {
    std::vector<std::uint8_t> ids;
    for (const AnnotationRow& row : table.Rows)
        if (row.Shape == shape) ids.push_back(row.Id);
    return ids;
}

TEST(ControlAnnotationTablesB, EachTableHasItsKindCountAndEnds) {
    for (const KindFacts& facts : Kinds()) {
        SCOPED_TRACE(facts.Kind);
        const AnnotationTable& table = facts.Table();
        EXPECT_EQ(table.Kind, facts.Kind);
        EXPECT_EQ(table.Policy, NamePolicy::ControlKind);
        ASSERT_EQ(table.Rows.size(), facts.RowCount);
        EXPECT_TRUE(SameRow(table.Rows.front(), facts.First));
        EXPECT_TRUE(SameRow(table.Rows.back(), facts.Last));
        // Each of these readers hands every property it decodes to its own annotator.
        EXPECT_TRUE(table.Unannotated.empty());
    }
}

TEST(ControlAnnotationTablesB, IdsAscendAndEveryNameIsADistinctControlSuffix) {
    for (const KindFacts& facts : Kinds()) {
        SCOPED_TRACE(facts.Kind);
        const AnnotationTable& table = facts.Table();
        std::set<std::string_view> names;
        std::size_t nameCount = 0;
        for (std::size_t i = 0; i < table.Rows.size(); ++i) {
            const AnnotationRow& row = table.Rows[i];
            SCOPED_TRACE(static_cast<int>(row.Id));
            if (i > 0) {
                EXPECT_LT(table.Rows[i - 1].Id, row.Id);
            }
            const std::size_t used = NameCount(row.Shape);
            for (std::size_t slot = 0; slot < row.Names.size(); ++slot) {
                if (slot >= used) {
                    EXPECT_TRUE(row.Names[slot].empty());
                    continue;
                }
                EXPECT_TRUE(row.Names[slot].starts_with(")_")) << row.Names[slot];
                EXPECT_GT(row.Names[slot].size(), 2u);
                names.insert(row.Names[slot]);
                ++nameCount;
            }
        }
        // No two items of one control share a name.
        EXPECT_EQ(names.size(), nameCount);
    }
}

TEST(ControlAnnotationTablesB, TextPositionAndPictureRowsHaveTheirShapes) {
    for (const KindFacts& facts : Kinds()) {
        SCOPED_TRACE(facts.Kind);
        const AnnotationTable& table = facts.Table();
        EXPECT_EQ(IdsOfShape(table, ValueShape::NarrowText), facts.NarrowTexts);
        EXPECT_EQ(IdsOfShape(table, ValueShape::WideText), facts.WideTexts);
        EXPECT_EQ(IdsOfShape(table, ValueShape::Picture), facts.Pictures);
        EXPECT_EQ(IdsOfShape(table, ValueShape::Position), std::vector<std::uint8_t>{facts.PositionId});

        const AnnotationRow* position = RowOf(table, facts.PositionId);
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->Names, (std::array<std::string_view, 4>{")_Left", ")_Top", ")_Width", ")_Height"}));
        // A text's length word is named after the text, but for the Data control's RecordSource.
        for (const AnnotationRow& row : table.Rows) {
            if (row.Shape != ValueShape::NarrowText && row.Shape != ValueShape::WideText) continue;
            if (facts.Kind == "Data" && row.Id == 24) continue;
            EXPECT_EQ(row.Names[0], std::string(row.Names[1]) + "Length") << static_cast<int>(row.Id);
        }
    }
}

TEST(ControlAnnotationTablesB, NamesThatDifferFromTheirPropertiesStayAsTheyAre) {
    struct Case {
        const AnnotationTable& (*Table)();
        std::uint8_t Id;
        std::size_t Slot;
        std::string_view Name;
    };
    const Case cases[] = {
        {CommandButtonAnnotations, 30, 0, ")_WhatsThisHelp"},
        {CommandButtonAnnotations, 37, 0, ")_ToolTipTextLength"},
        {OptionButtonAnnotations, 30, 0, ")_WhatsThisHelp"},
        {OptionButtonAnnotations, 38, 0, ")_Style"},
        {FrameAnnotations, 21, 0, ")_Icon"},
        {FrameAnnotations, 24, 0, ")_ClipControls"},
        {FrameAnnotations, 26, 0, ")_MouseIcon"},
        {FrameAnnotations, 28, 0, ")_WhatsThisHelp"},
        {DataAnnotations, 24, 0, ")_RecordSourceLength"},
        {DataAnnotations, 24, 1, ")_RecordSourceName"},
        {DataAnnotations, 35, 0, ")_BOFAction"},
        {DataAnnotations, 37, 0, ")_RecordsetType"},
        {DataAnnotations, 38, 0, ")_WhatsThisHelp"},
        {ListBoxAnnotations, 37, 0, ")_IMEMode"},
        {ListBoxAnnotations, 43, 0, ")_WhatsThisHelp"},
        {ComboBoxAnnotations, 1, 0, ")_Style"},
        {ComboBoxAnnotations, 12, 1, ")_Text"},
        {ComboBoxAnnotations, 42, 0, ")_WhatsThisHelp"},
    };
    for (const Case& c : cases) {
        const AnnotationTable& table = c.Table();
        SCOPED_TRACE(std::string(table.Kind) + " " + std::to_string(c.Id));
        const AnnotationRow* row = RowOf(table, c.Id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Names[c.Slot], c.Name);
    }
}

// The reader and the annotator of a kind agree: every id the reader decodes has a row (none is
// left unannotated), no row waits for an id the reader never decodes, and a text row reads its
// characters as wide or narrow as the reader does.
TEST(ControlAnnotationTablesB, EveryIdTheReaderDecodesHasARowOfItsTextWidth) {
    for (const KindFacts& facts : Kinds()) {
        SCOPED_TRACE(facts.Kind);
        const AnnotationTable& table = facts.Table();
        const RowTable reader = facts.ReaderRows();
        for (const PropertyRow& decoded : reader) {
            SCOPED_TRACE(static_cast<int>(decoded.Id));
            const AnnotationRow* row = RowOf(table, decoded.Id);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Shape == ValueShape::NarrowText, decoded.Enc == Encoding::Text);
            EXPECT_EQ(row->Shape == ValueShape::WideText, decoded.Enc == Encoding::WideText);
            EXPECT_EQ(row->Shape == ValueShape::Position, decoded.Enc == Encoding::ControlPosition);
            EXPECT_EQ(row->Shape == ValueShape::Picture, decoded.Enc == Encoding::Picture);
        }
        for (const AnnotationRow& row : table.Rows)
            EXPECT_NE(FindRow(reader, row.Id), nullptr) << static_cast<int>(row.Id);
    }
}

}  // namespace
