// The script annotation tables of the PictureBox, Label, TextBox, CheckBox and OLE kinds: their size
// and order, how their shapes follow the values that each kind's property reader decodes, and the
// names that differ from the property names.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "formdata/ControlKindTable.h"
#include "idc/AnnotationTable.h"
#include "tests/AnnotationTableFacts.h"

using namespace redere6;
using namespace annotationfacts;

namespace {

// How many rows of a kind have each shape that is not a plain array.
struct ShapeCounts {
    int NarrowTexts = 0;
    int WideTexts = 0;
    int Positions = 0;
    int Pictures = 0;
    // The defaulted == compares all four counts member by member, so the EXPECT_EQ in the shape
    // test can check a whole kind at once.
    bool operator==(const ShapeCounts&) const = default;
};

// GoogleTest uses this overload to print a ShapeCounts in a failure message, for example "6 narrow
// texts, 1 wide texts, 1 positions, 3 pictures" for the PictureBox, rather than its raw bytes.
void PrintTo(const ShapeCounts& counts, std::ostream* out) {
    *out << counts.NarrowTexts << " narrow texts, " << counts.WideTexts << " wide texts, " << counts.Positions
         << " positions, " << counts.Pictures << " pictures";
}

// The rows each kind's reader decodes, as the control kinds table gives them.
RowTable ReaderRows(ControlKind kind) {
    // ControlKindOf takes the kind as a byte. A kind with no entry yields nullptr, and then an
    // empty RowTable, so the reader checks run against no rows instead of dereferencing null.
    const ControlKindInfo* info = ControlKindOf(static_cast<std::uint8_t>(kind));
    return info != nullptr ? info->Rows : RowTable{};
}

// Pairs one kind's table facts with how many of its rows take each non-plain shape; the trailing
// braces such as {6, 1, 1, 3} read as narrow texts, wide texts, positions, pictures.
struct KindCase {
    TableFacts Facts;
    ShapeCounts Shapes;
};

// The vector is built once, on the first call, and every test after that walks the same cases.
const std::vector<KindCase>& Kinds() {
    static const std::vector<KindCase> kinds = {
        {{PictureBoxAnnotations(),
          ReaderRows(ControlKind::PictureBox),
          "PictureBox",
          NamePolicy::ControlKind,
          43,
          {1, ValueShape::Plain, {")_BackColor"}},
          {68, ValueShape::Plain, {")_HasDC"}},
          {26},
          {},
          {26}},
         {6, 1, 1, 3}},
        {{LabelAnnotations(),
          ReaderRows(ControlKind::Label),
          "Label",
          NamePolicy::ControlKind,
          33,
          {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
          {45, ValueShape::Plain, {")_DataFormat"}},
          {}},
         {7, 1, 1, 2}},
        {{TextBoxAnnotations(),
          ReaderRows(ControlKind::TextBox),
          "TextBox",
          NamePolicy::ControlKind,
          40,
          {1, ValueShape::Plain, {")_Index"}},
          {56, ValueShape::Plain, {")_DataFormat"}},
          {}},
         {8, 1, 1, 2}},
        {{CheckBoxAnnotations(),
          ReaderRows(ControlKind::CheckBox),
          "CheckBox",
          NamePolicy::ControlKind,
          34,
          {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
          {47, ValueShape::Plain, {")_DataFormat"}},
          {}},
         {5, 1, 1, 5}},
        {{OleAnnotations(),
          ReaderRows(ControlKind::Ole),
          "OLE",
          NamePolicy::ControlKind,
          34,
          {1, ValueShape::Plain, {")_Index"}},
          {72, ValueShape::Plain, {")_Appearance"}},
          {}},
         {6, 1, 1, 2}},
    };
    return kinds;
}

TEST(ControlAnnotationTables, EachKindHasItsRowsInAscendingIdOrder) {
    for (const KindCase& kind : Kinds()) {
        ExpectTableFacts(kind.Facts);
        const AnnotationTable& table = kind.Facts.Table;
        // The counts are filled in the same order as the ShapeCounts fields (narrow, wide,
        // position, picture), and each size_t is narrowed to int to match them.
        const ShapeCounts shapes{
            int(IdsOfShape(table, ValueShape::NarrowText).size()), int(IdsOfShape(table, ValueShape::WideText).size()),
            int(IdsOfShape(table, ValueShape::Position).size()), int(IdsOfShape(table, ValueShape::Picture).size())};
        // Streaming the kind's name after the check tells which of the five kinds failed.
        EXPECT_EQ(shapes, kind.Shapes) << kind.Facts.Kind;
    }
}

TEST(ControlAnnotationTables, EveryIdTheReaderDecodesHasARowOrIsLeftUnannotated) {
    for (const KindCase& kind : Kinds()) ExpectAgreesWithReader(kind.Facts);
}

TEST(ControlAnnotationTables, EachRowsShapeFollowsHowItsValueIsStored) {
    for (const KindCase& kind : Kinds()) {
        ExpectNamesFitShapes(kind.Facts.Table);
        ExpectNoNameTwice(kind.Facts.Table);
    }
}

// The rows whose names are not the property's name (with "Length" after it for a text's length):
// kept byte for byte as the script has always written them.
const std::vector<PinnedRow>& OddNames() {
    // Each PinnedRow names a table and the exact row it must hold, with its id, shape and names
    // kept byte for byte.
    static const std::vector<PinnedRow> odd = {
        {PictureBoxAnnotations(), {26, ValueShape::Plain, {")_Flags"}}},
        {PictureBoxAnnotations(), {57, ValueShape::Plain, {")_Font"}}},
        {PictureBoxAnnotations(), {58, ValueShape::Plain, {")_WhatsThisHelp"}}},
        {PictureBoxAnnotations(), {66, ValueShape::Plain, {")_DataFormat"}}},
        {LabelAnnotations(), {31, ValueShape::Plain, {")_BackSytle"}}},
        {LabelAnnotations(), {32, ValueShape::NarrowText, {")_DataSourceLength", ")_DataSourceItem"}}},
        {LabelAnnotations(), {33, ValueShape::NarrowText, {")_DataFieldLength", ")_DataFieldItem"}}},
        {LabelAnnotations(), {37, ValueShape::Plain, {")_Font"}}},
        {LabelAnnotations(), {38, ValueShape::Plain, {")_WhatsThisHelp"}}},
        {LabelAnnotations(), {45, ValueShape::Plain, {")_DataFormat"}}},
        {TextBoxAnnotations(), {34, ValueShape::NarrowText, {")_PasswordCharLength", ")_Password"}}},
        {TextBoxAnnotations(), {46, ValueShape::Plain, {")_Font"}}},
        {TextBoxAnnotations(), {47, ValueShape::Plain, {")_WhatsThisHelp"}}},
        {TextBoxAnnotations(), {56, ValueShape::Plain, {")_DataFormat"}}},
        {CheckBoxAnnotations(), {32, ValueShape::Plain, {")_Font"}}},
        {CheckBoxAnnotations(), {33, ValueShape::Plain, {")_WhatsThisHelp"}}},
        {CheckBoxAnnotations(), {47, ValueShape::Plain, {")_DataFormat"}}},
        {OleAnnotations(), {22, ValueShape::NarrowText, {")_HostNameLength", ")_HouseName"}}},
        {OleAnnotations(), {23, ValueShape::Plain, {")_Sizemode"}}},
        {OleAnnotations(), {25, ValueShape::Plain, {")_AutoVerb"}}},
        {OleAnnotations(), {45, ValueShape::Plain, {")_EmbeddedObject"}}},
        {OleAnnotations(), {70, ValueShape::Plain, {")_WhatsThisHelp"}}},
    };

    return odd;
}

// The table is matched by address, not by content, and then the id is matched. The result points
// into the static list, so it stays valid for the whole run.
const AnnotationRow* FindOddRow(const AnnotationTable& table, std::uint8_t id) {
    for (const PinnedRow& odd : OddNames())
        if (&odd.Table == &table && odd.Row.Id == id) return &odd.Row;
    return nullptr;
}

// Collects every pinned id of the given table, text or not. They become the exceptions handed to
// the length-naming check.
std::vector<std::uint8_t> OddTextIds(const AnnotationTable& table) {
    std::vector<std::uint8_t> ids;
    for (const PinnedRow& odd : OddNames())
        if (&odd.Table == &table) ids.push_back(odd.Row.Id);
    return ids;
}

TEST(ControlAnnotationTables, NamesAreThePropertyNamesSaveTheOddOnes) {
    for (const KindCase& kind : Kinds()) {
        const AnnotationTable& table = kind.Facts.Table;
        // Each failure below carries the kind's name.
        SCOPED_TRACE(std::string(table.Kind));
        for (const AnnotationRow& row : table.Rows) {
            // Position rows and pinned rows are skipped: the first are not checked here, and the
            // second are checked whole by ExpectPinnedRows at the end.
            if (row.Shape == ValueShape::Position || FindOddRow(table, row.Id) != nullptr) continue;
            // Every remaining row must have a row in the kind's reader table; ASSERT ends this
            // test at the first one missing.
            const PropertyRow* stored = FindRow(kind.Facts.ReaderRows, row.Id);
            ASSERT_NE(stored, nullptr) << "id " << int(row.Id);
            const std::string name = ")_" + std::string(stored->Field);
            // For a shape IsText accepts, Names[0] is the length and Names[1] the text. So for
            // Label id 1, ")_Caption" is compared with Names[1], while a plain row such as TextBox
            // id 1 compares Names[0] with ")_Index".
            EXPECT_EQ(row.Names[IsText(row.Shape) ? 1 : 0], name) << "id " << int(row.Id);
        }
        // Text lengths must be the text's name plus "Length", except at the pinned ids, such as
        // the TextBox's ")_PasswordCharLength" beside ")_Password".
        ExpectTextLengthsNamedAfterTexts(table, OddTextIds(table));
    }
    ExpectPinnedRows(OddNames());
}

}  // namespace
