#pragma once

// The walks that the annotation-table tests make over what each group knows of its kinds' tables:
// kind, policy, size and ends, id order, names against shapes, and the rows against the ids and
// encodings of each kind's property reader. The facts themselves stay with each group's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"

namespace annotationfacts {

using redere6::AnnotationRow;
using redere6::AnnotationTable;
using redere6::ValueShape;

// What a test pins of one kind's table.
struct TableFacts {
    const AnnotationTable& Table;
    redere6::RowTable ReaderRows;
    std::string_view Kind;
    redere6::NamePolicy Policy;
    std::size_t RowCount;
    AnnotationRow First;
    AnnotationRow Last;
    std::vector<std::uint8_t> Unannotated;
    // Ids the reader decodes as a text that are annotated as one plain array all the same.
    std::vector<std::uint8_t> PlainTexts = {};
    // Ids left unannotated whose rows the table carries all the same.
    std::vector<std::uint8_t> UnannotatedWithRows = {};
};

// One name of one row, as the table must give it; Slot 1 is the text of a text row.
struct PinnedName {
    const AnnotationTable& Table;
    std::uint8_t Id;
    std::string_view Name;
    std::size_t Slot = 0;
};

struct PinnedRow {
    const AnnotationTable& Table;
    AnnotationRow Row;
};

inline const AnnotationRow* RowOf(const AnnotationTable& table, std::uint8_t id) {
    const auto at = std::ranges::find(table.Rows, id, &AnnotationRow::Id);
    return at == table.Rows.end() ? nullptr : &*at;
}

inline bool IsUnannotated(const AnnotationTable& table, std::uint8_t id) {
    return std::ranges::find(table.Unannotated, id) != table.Unannotated.end();
}

inline void ExpectSameRow(const AnnotationRow& got, const AnnotationRow& want) {
    EXPECT_EQ(got.Id, want.Id);
    EXPECT_EQ(got.Shape, want.Shape) << "id " << int(want.Id);
    EXPECT_EQ(got.Names, want.Names) << "id " << int(want.Id);
}

// How many of the four names a shape uses.
inline std::size_t NameCount(ValueShape shape) {
    switch (shape) {
        case ValueShape::NarrowText:
        case ValueShape::WideText: return 2;
        case ValueShape::Position: return 4;
        default: return 1;
    }
}

inline bool IsText(ValueShape shape) { return shape == ValueShape::NarrowText || shape == ValueShape::WideText; }

// The value item a reader's encoding calls for: texts by their width, the position blocks, stored
// pictures and icons; every number and every font or data-format block is one plain array.
inline ValueShape ShapeOfEncoding(redere6::Encoding encoding) {
    using redere6::Encoding;
    switch (encoding) {
        case Encoding::Text:
        case Encoding::CharText: return ValueShape::NarrowText;
        case Encoding::WideText: return ValueShape::WideText;
        case Encoding::FormPosition:
        case Encoding::ControlPosition: return ValueShape::Position;
        case Encoding::Picture:
        case Encoding::FormIcon: return ValueShape::Picture;
        default: return ValueShape::Plain;
    }
}

// What every item name of the kind begins with, after the form's or control's own name.
inline std::string_view NamePrefix(const AnnotationTable& table) {
    return table.Policy == redere6::NamePolicy::FormKind ? "_" : ")_";
}

inline std::vector<std::uint8_t> IdsOfShape(const AnnotationTable& table, ValueShape shape) {
    std::vector<std::uint8_t> ids;
    for (const AnnotationRow& row : table.Rows)
        if (row.Shape == shape) ids.push_back(row.Id);
    return ids;
}

// Every row that is not a plain array, with its shape.
inline std::vector<std::pair<std::uint8_t, ValueShape>> ShapedRows(const AnnotationTable& table) {
    std::vector<std::pair<std::uint8_t, ValueShape>> shaped;
    for (const AnnotationRow& row : table.Rows)
        if (row.Shape != ValueShape::Plain) shaped.emplace_back(row.Id, row.Shape);
    return shaped;
}

inline void ExpectRowOfUnannotated(const TableFacts& facts, std::uint8_t id) {
    const bool kept = std::ranges::find(facts.UnannotatedWithRows, id) != facts.UnannotatedWithRows.end();
    EXPECT_EQ(RowOf(facts.Table, id) != nullptr, kept) << "row of unannotated id " << int(id);
}

// The kind, policy, size, first and last rows and unannotated ids, and ids strictly ascending.
inline void ExpectTableFacts(const TableFacts& facts) {
    SCOPED_TRACE(facts.Kind);
    const AnnotationTable& table = facts.Table;
    EXPECT_EQ(table.Kind, facts.Kind);
    EXPECT_EQ(table.Policy, facts.Policy);
    ASSERT_EQ(table.Rows.size(), facts.RowCount);
    ExpectSameRow(table.Rows.front(), facts.First);
    ExpectSameRow(table.Rows.back(), facts.Last);
    for (std::size_t i = 1; i < table.Rows.size(); ++i)
        EXPECT_LT(table.Rows[i - 1].Id, table.Rows[i].Id) << "row " << i;
    EXPECT_EQ(std::vector<std::uint8_t>(table.Unannotated.begin(), table.Unannotated.end()), facts.Unannotated);
    for (std::uint8_t id : table.Unannotated) ExpectRowOfUnannotated(facts, id);
}

// The names a row's shape uses begin with the kind's prefix and go on past it, the others are
// empty, and a position row names Left, Top, Width and Height.
inline void ExpectNamesFitShapes(const AnnotationTable& table) {
    const std::string prefix(NamePrefix(table));
    const std::array<std::string, 4> position = {prefix + "Left", prefix + "Top", prefix + "Width", prefix + "Height"};
    for (const AnnotationRow& row : table.Rows) {
        SCOPED_TRACE(std::string(table.Kind) + " id " + std::to_string(row.Id));
        for (std::size_t slot = 0; slot < row.Names.size(); ++slot) {
            if (slot >= NameCount(row.Shape)) {
                EXPECT_TRUE(row.Names[slot].empty()) << slot << ": " << row.Names[slot];
                continue;
            }
            EXPECT_TRUE(row.Names[slot].starts_with(prefix)) << slot << ": " << row.Names[slot];
            EXPECT_GT(row.Names[slot].size(), prefix.size()) << slot;
        }
        if (row.Shape == ValueShape::Position) {
            for (std::size_t slot = 0; slot < position.size(); ++slot) EXPECT_EQ(row.Names[slot], position[slot]);
        }
    }
}

// A text's length word is named after the text, but for the ids given.
inline void ExpectTextLengthsNamedAfterTexts(const AnnotationTable& table, std::span<const std::uint8_t> except = {}) {
    for (const AnnotationRow& row : table.Rows) {
        if (!IsText(row.Shape) || std::ranges::find(except, row.Id) != except.end()) continue;
        EXPECT_EQ(row.Names[0], std::string(row.Names[1]) + "Length") << table.Kind << " id " << int(row.Id);
    }
}

// No two items of one control share a name.
inline void ExpectNoNameTwice(const AnnotationTable& table) {
    std::set<std::string_view> names;
    for (const AnnotationRow& row : table.Rows)
        for (std::string_view name : row.Names) {
            if (name.empty()) continue;
            EXPECT_TRUE(names.insert(name).second) << table.Kind << " repeats " << name;
        }
}

// Every id the kind's reader decodes is annotated in the shape its encoding calls for, or is one the
// table leaves out; the table holds no row and leaves out no id that the reader never decodes.
inline void ExpectAgreesWithReader(const TableFacts& facts) {
    SCOPED_TRACE(facts.Kind);
    const AnnotationTable& table = facts.Table;
    ASSERT_FALSE(facts.ReaderRows.empty());
    for (const redere6::PropertyRow& decoded : facts.ReaderRows) {
        SCOPED_TRACE("id " + std::to_string(decoded.Id));
        const AnnotationRow* row = RowOf(table, decoded.Id);
        if (IsUnannotated(table, decoded.Id)) {
            ExpectRowOfUnannotated(facts, decoded.Id);
            continue;
        }
        ASSERT_NE(row, nullptr);
        const bool plainText = std::ranges::find(facts.PlainTexts, decoded.Id) != facts.PlainTexts.end();
        EXPECT_EQ(row->Shape, plainText ? ValueShape::Plain : ShapeOfEncoding(decoded.Enc));
    }
    for (const AnnotationRow& row : table.Rows)
        EXPECT_NE(redere6::FindRow(facts.ReaderRows, row.Id), nullptr) << "annotates unread id " << int(row.Id);
    for (std::uint8_t id : table.Unannotated)
        EXPECT_NE(redere6::FindRow(facts.ReaderRows, id), nullptr) << "leaves out unread id " << int(id);
}

inline void ExpectPinnedNames(std::span<const PinnedName> pinned) {
    for (const PinnedName& name : pinned) {
        SCOPED_TRACE(std::string(name.Table.Kind) + " id " + std::to_string(name.Id));
        const AnnotationRow* row = RowOf(name.Table, name.Id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Names[name.Slot], name.Name);
    }
}

inline void ExpectPinnedRows(std::span<const PinnedRow> pinned) {
    for (const PinnedRow& want : pinned) {
        SCOPED_TRACE(want.Table.Kind);
        const AnnotationRow* row = RowOf(want.Table, want.Row.Id);
        ASSERT_NE(row, nullptr) << "id " << int(want.Row.Id);
        ExpectSameRow(*row, want.Row);
    }
}

}  // namespace annotationfacts
