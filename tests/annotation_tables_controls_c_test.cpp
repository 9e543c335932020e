// The script annotation tables of the PictureBox, Label, TextBox, CheckBox and OLE kinds: their size
// and order, how their shapes follow the values that each kind's property reader decodes, and the
// names that differ from the property names.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "formdata/ControlKindTable.h"
#include "idc/AnnotationTable.h"

using namespace redere6;

namespace {

// How many rows of a kind have each shape that is not a plain array.
struct ShapeCounts {
    int NarrowTexts = 0;
    int WideTexts = 0;
    int Positions = 0;
    int Pictures = 0;
    bool operator==(const ShapeCounts&) const = default;
};

void PrintTo(const ShapeCounts& counts, std::ostream* out) {
    *out << counts.NarrowTexts << " narrow texts, " << counts.WideTexts << " wide texts, " << counts.Positions
         << " positions, " << counts.Pictures << " pictures";
}

struct KindCase {
    ControlKind Reader;
    const AnnotationTable& Table;
    std::size_t Count;
    AnnotationRow First;
    AnnotationRow Last;
    ShapeCounts Shapes;
    std::vector<std::uint8_t> Unannotated;
};

const std::vector<KindCase>& Kinds() {
    static const std::vector<KindCase> kinds = {
        {ControlKind::PictureBox,
         PictureBoxAnnotations(),
         43,
         {1, ValueShape::Plain, {")_BackColor"}},
         {68, ValueShape::Plain, {")_HasDC"}},
         {6, 1, 1, 3},
         {26}},
        {ControlKind::Label,
         LabelAnnotations(),
         33,
         {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
         {45, ValueShape::Plain, {")_DataFormat"}},
         {7, 1, 1, 2},
         {}},
        {ControlKind::TextBox,
         TextBoxAnnotations(),
         40,
         {1, ValueShape::Plain, {")_Index"}},
         {56, ValueShape::Plain, {")_DataFormat"}},
         {8, 1, 1, 2},
         {}},
        {ControlKind::CheckBox,
         CheckBoxAnnotations(),
         34,
         {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
         {47, ValueShape::Plain, {")_DataFormat"}},
         {5, 1, 1, 5},
         {}},
        {ControlKind::Ole,
         OleAnnotations(),
         34,
         {1, ValueShape::Plain, {")_Index"}},
         {72, ValueShape::Plain, {")_Appearance"}},
         {6, 1, 1, 2},
         {}},
    };
    return kinds;
}

RowTable ReaderRows(ControlKind kind) {
    const ControlKindInfo* info = ControlKindOf(static_cast<std::uint8_t>(kind));
    return info != nullptr ? info->Rows : RowTable{};
}

const AnnotationRow* FindAnnotation(const AnnotationTable& table, std::uint8_t id) {
    for (const AnnotationRow& row : table.Rows)
        if (row.Id == id) return &row;
    return nullptr;
}

bool IsUnannotated(const AnnotationTable& table, std::uint8_t id) {
    for (std::uint8_t unannotated : table.Unannotated)
        if (unannotated == id) return true;
    return false;
}

void ExpectSameRow(const AnnotationRow& got, const AnnotationRow& want) {
    EXPECT_EQ(got.Id, want.Id);
    EXPECT_EQ(got.Shape, want.Shape) << "id " << int(want.Id);
    EXPECT_EQ(got.Names, want.Names) << "id " << int(want.Id);
}

// The shape that a value stored in this way is annotated with.
ValueShape ShapeOfEncoding(Encoding encoding) {
    switch (encoding) {
        case Encoding::Text:
        case Encoding::CharText: return ValueShape::NarrowText;
        case Encoding::WideText: return ValueShape::WideText;
        case Encoding::ControlPosition: return ValueShape::Position;
        case Encoding::Picture: return ValueShape::Picture;
        default: return ValueShape::Plain;
    }
}

// How many of the four names a shape uses.
std::size_t NamesOfShape(ValueShape shape) {
    switch (shape) {
        case ValueShape::NarrowText:
        case ValueShape::WideText: return 2;
        case ValueShape::Position: return 4;
        default: return 1;
    }
}

TEST(ControlAnnotationTables, EachKindHasItsRowsInAscendingIdOrder) {
    for (const KindCase& kind : Kinds()) {
        const AnnotationTable& table = kind.Table;
        SCOPED_TRACE(std::string(table.Kind));
        EXPECT_EQ(table.Policy, NamePolicy::ControlKind);
        ASSERT_EQ(table.Rows.size(), kind.Count);
        ExpectSameRow(table.Rows.front(), kind.First);
        ExpectSameRow(table.Rows.back(), kind.Last);
        for (std::size_t i = 1; i < table.Rows.size(); ++i)
            EXPECT_LT(table.Rows[i - 1].Id, table.Rows[i].Id) << "row " << i;
        EXPECT_EQ(std::vector<std::uint8_t>(table.Unannotated.begin(), table.Unannotated.end()), kind.Unannotated);

        ShapeCounts shapes;
        for (const AnnotationRow& row : table.Rows) {
            shapes.NarrowTexts += row.Shape == ValueShape::NarrowText;
            shapes.WideTexts += row.Shape == ValueShape::WideText;
            shapes.Positions += row.Shape == ValueShape::Position;
            shapes.Pictures += row.Shape == ValueShape::Picture;
        }
        EXPECT_EQ(shapes, kind.Shapes);
    }
}

TEST(ControlAnnotationTables, EveryIdTheReaderDecodesHasARowOrIsLeftUnannotated) {
    for (const KindCase& kind : Kinds()) {
        const AnnotationTable& table = kind.Table;
        SCOPED_TRACE(std::string(table.Kind));
        const RowTable reader = ReaderRows(kind.Reader);
        ASSERT_FALSE(reader.empty());
        for (const PropertyRow& row : reader)
            EXPECT_TRUE(FindAnnotation(table, row.Id) != nullptr || IsUnannotated(table, row.Id))
                << "id " << int(row.Id);
        // The tables name nothing that the reader could not hand over.
        for (const AnnotationRow& row : table.Rows) EXPECT_NE(FindRow(reader, row.Id), nullptr) << "id " << int(row.Id);
        for (std::uint8_t id : table.Unannotated) EXPECT_NE(FindRow(reader, id), nullptr) << "id " << int(id);
    }
}

TEST(ControlAnnotationTables, EachRowsShapeFollowsHowItsValueIsStored) {
    const std::array<std::string_view, 4> position = {")_Left", ")_Top", ")_Width", ")_Height"};
    for (const KindCase& kind : Kinds()) {
        const AnnotationTable& table = kind.Table;
        SCOPED_TRACE(std::string(table.Kind));
        const RowTable reader = ReaderRows(kind.Reader);
        for (const AnnotationRow& row : table.Rows) {
            const PropertyRow* stored = FindRow(reader, row.Id);
            ASSERT_NE(stored, nullptr) << "id " << int(row.Id);
            EXPECT_EQ(row.Shape, ShapeOfEncoding(stored->Enc)) << "id " << int(row.Id);
            // The names the shape uses begin with ")_", the others stay empty.
            for (std::size_t i = 0; i < row.Names.size(); ++i) {
                const bool used = i < NamesOfShape(row.Shape);
                EXPECT_EQ(row.Names[i].starts_with(")_"), used) << "id " << int(row.Id) << ": " << row.Names[i];
                EXPECT_EQ(row.Names[i].empty(), !used) << "id " << int(row.Id) << ": " << row.Names[i];
            }
            if (row.Shape == ValueShape::Position) {
                EXPECT_EQ(row.Names, position);
            }
        }
    }
}

// The rows whose names are not the property's name (with "Length" after it for a text's length):
// kept byte for byte as the script has always written them.
struct OddNames {
    ControlKind Reader;
    AnnotationRow Row;
};

const OddNames kOddNames[] = {
    {ControlKind::PictureBox, {26, ValueShape::Plain, {")_Flags"}}},
    {ControlKind::PictureBox, {57, ValueShape::Plain, {")_Font"}}},
    {ControlKind::PictureBox, {58, ValueShape::Plain, {")_WhatsThisHelp"}}},
    {ControlKind::PictureBox, {66, ValueShape::Plain, {")_DataFormat"}}},
    {ControlKind::Label, {31, ValueShape::Plain, {")_BackSytle"}}},
    {ControlKind::Label, {32, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSourceItem"}}},
    {ControlKind::Label, {33, ValueShape::NarrowText, {")_DataFieldLength", ")_DataFieldItem"}}},
    {ControlKind::Label, {37, ValueShape::Plain, {")_Font"}}},
    {ControlKind::Label, {38, ValueShape::Plain, {")_WhatsThisHelp"}}},
    {ControlKind::Label, {45, ValueShape::Plain, {")_DataFormat"}}},
    {ControlKind::TextBox, {34, ValueShape::NarrowText, {")_PasswordCharLength", ")_Password"}}},
    {ControlKind::TextBox, {46, ValueShape::Plain, {")_Font"}}},
    {ControlKind::TextBox, {47, ValueShape::Plain, {")_WhatsThisHelp"}}},
    {ControlKind::TextBox, {56, ValueShape::Plain, {")_DataFormat"}}},
    {ControlKind::CheckBox, {32, ValueShape::Plain, {")_Font"}}},
    {ControlKind::CheckBox, {33, ValueShape::Plain, {")_WhatsThisHelp"}}},
    {ControlKind::CheckBox, {47, ValueShape::Plain, {")_DataFormat"}}},
    {ControlKind::Ole, {22, ValueShape::NarrowText, {")_HostNameLength", ")_HouseName"}}},
    {ControlKind::Ole, {23, ValueShape::Plain, {")_Sizemode"}}},
    {ControlKind::Ole, {25, ValueShape::Plain, {")_AutoVerb"}}},
    {ControlKind::Ole, {45, ValueShape::Plain, {")_EmbeddedObject"}}},
    {ControlKind::Ole, {70, ValueShape::Plain, {")_WhatsThisHelp"}}},
};

const OddNames* FindOddNames(ControlKind reader, std::uint8_t id) {
    for (const OddNames& odd : kOddNames)
        if (odd.Reader == reader && odd.Row.Id == id) return &odd;
    return nullptr;
}

TEST(ControlAnnotationTables, NamesAreThePropertyNamesSaveTheOddOnes) {
    for (const KindCase& kind : Kinds()) {
        const AnnotationTable& table = kind.Table;
        SCOPED_TRACE(std::string(table.Kind));
        const RowTable reader = ReaderRows(kind.Reader);
        for (const AnnotationRow& row : table.Rows) {
            if (row.Shape == ValueShape::Position) continue;
            if (const OddNames* odd = FindOddNames(kind.Reader, row.Id)) {
                ExpectSameRow(row, odd->Row);
                continue;
            }
            const PropertyRow* stored = FindRow(reader, row.Id);
            ASSERT_NE(stored, nullptr) << "id " << int(row.Id);
            const std::string name = ")_" + std::string(stored->Field);
            const bool text = row.Shape == ValueShape::NarrowText || row.Shape == ValueShape::WideText;
            EXPECT_EQ(row.Names[text ? 1 : 0], name) << "id " << int(row.Id);
            if (text) {
                EXPECT_EQ(row.Names[0], name + "Length") << "id " << int(row.Id);
            }
        }
    }
    for (const OddNames& odd : kOddNames) {
        bool found = false;
        for (const KindCase& kind : Kinds())
            if (kind.Reader == odd.Reader) found = FindAnnotation(kind.Table, odd.Row.Id) != nullptr;
        EXPECT_TRUE(found) << "id " << int(odd.Row.Id);
    }
}

}  // namespace
