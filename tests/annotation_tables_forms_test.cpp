// The script annotation tables of the five form kinds: their sizes, first and last rows, the odd
// names kept as they stand, the shapes of the text, position and picture rows, and that they agree
// with the property readers of the same kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"

using namespace redere6;

namespace {

struct FormKindFacts {
    const char* Kind;
    const AnnotationTable& Table;
    RowTable ReaderRows;
    std::size_t Count;
    AnnotationRow First;
    AnnotationRow Last;
    std::vector<std::uint8_t> Unannotated;
    // Every row that is not a plain item, with its shape.
    std::vector<std::pair<std::uint8_t, ValueShape>> Shaped;
};

const std::vector<FormKindFacts>& Kinds() {
    using S = ValueShape;
    static const std::vector<FormKindFacts> kinds = {
        {"Form",
         FormAnnotations(),
         FormRows(),
         42,
         {1, S::NarrowText, {"_CaptionLength", "_Caption"}},
         {74, S::Plain, {"_moveable"}},
         {63},
         {{1, S::NarrowText},
          {33, S::Picture},
          {35, S::Picture},
          {36, S::NarrowText},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
        {"MDIForm",
         MdiFormAnnotations(),
         MdiFormRows(),
         45,
         {1, S::NarrowText, {"_CaptionLength", "_Caption"}},
         {74, S::Plain, {"_moveable"}},
         {},
         {{1, S::NarrowText},
          {33, S::Picture},
          {35, S::Picture},
          {36, S::NarrowText},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
        {"UserControl",
         UserControlAnnotations(),
         UserControlRows(),
         35,
         {3, S::Plain, {"_BackColor"}},
         {92, S::Plain, {"_EditAtDesignTime"}},
         {},
         {{33, S::Picture},
          {44, S::Picture},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
        {"PropertyPage",
         PropertyPageAnnotations(),
         PropertyPageRows(),
         25,
         {1, S::NarrowText, {"_CaptionLength", "_Caption"}},
         {73, S::Plain, {"_PaletteMode"}},
         {63},
         {{1, S::NarrowText},
          {33, S::Picture},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
        {"UserDocument",
         UserDocumentAnnotations(),
         UserDocumentRows(),
         33,
         {3, S::Plain, {"_BackColor"}},
         {79, S::Plain, {"_VScrollSmallChange"}},
         {},
         {{33, S::Picture},
          {35, S::Picture},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
    };
    return kinds;
}

const AnnotationRow* RowOf(const AnnotationTable& table, std::uint8_t id) {
    for (const AnnotationRow& row : table.Rows)
        if (row.Id == id) return &row;
    return nullptr;
}

bool IsUnannotated(const AnnotationTable& table, std::uint8_t id) {
    return std::ranges::find(table.Unannotated, id) != table.Unannotated.end();
}

void ExpectSameRow(const AnnotationRow& got, const AnnotationRow& want) {
    EXPECT_EQ(got.Id, want.Id);
    EXPECT_EQ(got.Shape, want.Shape);
    EXPECT_EQ(got.Names, want.Names);
}

// How many names a shape uses.
std::size_t NameCount(ValueShape shape) {
    switch (shape) {
        case ValueShape::NarrowText:
        case ValueShape::WideText: return 2;
        case ValueShape::Position: return 4;
        default: return 1;
    }
}

// The shape that the reader's encoding of an id calls for.
ValueShape ShapeOfEncoding(Encoding encoding) {
    switch (encoding) {
        case Encoding::Text: return ValueShape::NarrowText;
        case Encoding::WideText: return ValueShape::WideText;
        case Encoding::FormPosition: return ValueShape::Position;
        case Encoding::Picture:
        case Encoding::FormIcon: return ValueShape::Picture;
        default: return ValueShape::Plain;
    }
}

TEST(FormAnnotationTables, EachKindHasItsRowsInAscendingIdOrder) {
    for (const FormKindFacts& kind : Kinds()) {
        SCOPED_TRACE(kind.Kind);
        const AnnotationTable& table = kind.Table;
        EXPECT_EQ(table.Kind, kind.Kind);
        EXPECT_EQ(table.Policy, NamePolicy::FormKind);
        ASSERT_EQ(table.Rows.size(), kind.Count);
        ExpectSameRow(table.Rows.front(), kind.First);
        ExpectSameRow(table.Rows.back(), kind.Last);
        EXPECT_TRUE(std::ranges::adjacent_find(table.Rows, [](const AnnotationRow& a, const AnnotationRow& b) {
                        return a.Id >= b.Id;
                    }) == table.Rows.end());
        EXPECT_EQ(std::vector<std::uint8_t>(table.Unannotated.begin(), table.Unannotated.end()), kind.Unannotated);
        for (std::uint8_t id : table.Unannotated) EXPECT_EQ(RowOf(table, id), nullptr) << int(id);
    }
}

TEST(FormAnnotationTables, EveryRowNamesExactlyWhatItsShapeWrites) {
    for (const FormKindFacts& kind : Kinds()) {
        for (const AnnotationRow& row : kind.Table.Rows) {
            SCOPED_TRACE(std::string(kind.Kind) + " id " + std::to_string(row.Id));
            const std::size_t used = NameCount(row.Shape);
            for (std::size_t n = 0; n < row.Names.size(); ++n) {
                const bool wellFormed = n < used ? row.Names[n].starts_with("_") : row.Names[n].empty();
                EXPECT_TRUE(wellFormed) << n << ": " << row.Names[n];
            }
            if (row.Shape == ValueShape::NarrowText || row.Shape == ValueShape::WideText) {
                EXPECT_EQ(row.Names[0], std::string(row.Names[1]) + "Length");
            }
            if (row.Shape == ValueShape::Position) {
                EXPECT_EQ(row.Names, (std::array<std::string_view, 4>{"_Left", "_Top", "_Width", "_Height"}));
            }
        }
    }
}

TEST(FormAnnotationTables, OnlyTheTextPositionAndPictureRowsAreNotPlain) {
    for (const FormKindFacts& kind : Kinds()) {
        SCOPED_TRACE(kind.Kind);
        std::vector<std::pair<std::uint8_t, ValueShape>> shaped;
        for (const AnnotationRow& row : kind.Table.Rows)
            if (row.Shape != ValueShape::Plain) shaped.emplace_back(row.Id, row.Shape);
        EXPECT_EQ(shaped, kind.Shaped);
    }
}

TEST(FormAnnotationTables, OddNamesStayAsTheyAreWritten) {
    struct Case {
        const AnnotationTable& Table;
        std::uint8_t Id;
        std::string_view Name;
    };
    const Case cases[] = {
        {FormAnnotations(), 25, "_Flags"},
        {FormAnnotations(), 50, "_ClipControl"},
        {FormAnnotations(), 62, "_NegotiateMenu"},
        {FormAnnotations(), 70, "_StartupPosition"},
        {FormAnnotations(), 74, "_moveable"},
        {MdiFormAnnotations(), 12, "_ScrollBars"},
        {MdiFormAnnotations(), 63, "_NegotiateToolBar"},
        {MdiFormAnnotations(), 70, "_StartupPosition"},
        {UserControlAnnotations(), 70, "_HasDC"},
        {UserControlAnnotations(), 74, "_HitBehavior"},
        {UserControlAnnotations(), 89, "_BorderStyle"},
        {UserControlAnnotations(), 91, "_AccessKey"},
        {PropertyPageAnnotations(), 70, "_HasDC"},
        {UserDocumentAnnotations(), 42, "_HasDC"},
        {UserDocumentAnnotations(), 70, "_HasDC"},
        {UserDocumentAnnotations(), 53, "_Left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Table.Kind) + " id " + std::to_string(c.Id));
        const AnnotationRow* row = RowOf(c.Table, c.Id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Names[0], c.Name);
    }
    // The access keys are a text the reader decodes, yet they are typed as one plain array.
    EXPECT_EQ(RowOf(UserControlAnnotations(), 91)->Shape, ValueShape::Plain);
}

// Every id a kind's reader decodes is annotated in the shape its encoding calls for, or is one the
// reader keeps to itself; the tables hold no row for an id the reader never decodes.
TEST(FormAnnotationTables, AgreeWithTheirKindsPropertyReaders) {
    struct ShapeException {
        const AnnotationTable& Table;
        std::uint8_t Id;
    };
    // The access keys are decoded as a text and annotated as a plain array from the length word on.
    const ShapeException plainTexts[] = {{UserControlAnnotations(), 91}};
    for (const FormKindFacts& kind : Kinds()) {
        const AnnotationTable& table = kind.Table;
        std::vector<std::uint8_t> readerIds;
        for (const PropertyRow& readerRow : kind.ReaderRows) {
            SCOPED_TRACE(std::string(kind.Kind) + " id " + std::to_string(readerRow.Id));
            readerIds.push_back(readerRow.Id);
            const AnnotationRow* row = RowOf(table, readerRow.Id);
            if (IsUnannotated(table, readerRow.Id)) {
                EXPECT_EQ(row, nullptr);
                continue;
            }
            ASSERT_NE(row, nullptr);
            const bool plainText = std::ranges::any_of(
                plainTexts, [&](const ShapeException& e) { return &e.Table == &table && e.Id == row->Id; });
            EXPECT_EQ(row->Shape, plainText ? ValueShape::Plain : ShapeOfEncoding(readerRow.Enc));
        }
        for (const AnnotationRow& row : table.Rows)
            EXPECT_NE(std::ranges::find(readerIds, row.Id), readerIds.end()) << kind.Kind << " id " << int(row.Id);
        for (std::uint8_t id : table.Unannotated)
            EXPECT_NE(std::ranges::find(readerIds, id), readerIds.end()) << kind.Kind << " id " << int(id);
    }
}

}  // namespace
