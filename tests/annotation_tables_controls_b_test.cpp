// The script annotation tables of the CommandButton, OptionButton, Frame, Data, ListBox and
// ComboBox: their sizes and ends, the shape of every text, position and picture row, the names
// that differ from their properties' names, and their agreement with each kind's property reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"
#include "tests/AnnotationTableFacts.h"

using namespace redere6;
using namespace annotationfacts;

namespace {

struct KindFacts {
    TableFacts Facts;
    std::uint8_t PositionId;
    std::vector<std::uint8_t> NarrowTexts;
    std::vector<std::uint8_t> WideTexts;
    std::vector<std::uint8_t> Pictures;
};

const std::vector<KindFacts>& Kinds() {
    static const std::vector<KindFacts> kinds = {
        {{CommandButtonAnnotations(),
          CommandButtonRows(),
          "CommandButton",
          NamePolicy::ControlKind,
          29,
          {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
          {42, ValueShape::Plain, {")_CausesValidation"}},
          {}},
         4,
         {1, 37},
         {25},
         {23, 28, 34, 35, 36}},
        {{OptionButtonAnnotations(),
          OptionButtonRows(),
          "OptionButton",
          NamePolicy::ControlKind,
          30,
          {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
          {42, ValueShape::Plain, {")_CausesValidation"}},
          {}},
         5,
         {1, 34},
         {24},
         {22, 28, 35, 36, 37}},
        {{FrameAnnotations(),
          FrameRows(),
          "Frame",
          NamePolicy::ControlKind,
          22,
          {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
          {34, ValueShape::Plain, {")_BorderStyle"}},
          {}},
         5,
         {1, 32},
         {22},
         {21, 26}},
        {{DataAnnotations(),
          DataRows(),
          "Data",
          NamePolicy::ControlKind,
          31,
          {1, ValueShape::Plain, {")_Index"}},
          {45, ValueShape::Plain, {")_DefaultCursorType"}},
          {}},
         2,
         {25, 43},
         {16, 18, 19, 24},
         {31, 32}},
        {{ListBoxAnnotations(),
          ListBoxRows(),
          "ListBox",
          NamePolicy::ControlKind,
          34,
          {1, ValueShape::Plain, {")_Index"}},
          {54, ValueShape::Plain, {")_DataFormat"}},
          {}},
         4,
         {40, 41, 48, 53},
         {27},
         {25, 38}},
        {{ComboBoxAnnotations(),
          ComboBoxRows(),
          "ComboBox",
          NamePolicy::ControlKind,
          34,
          {1, ValueShape::Plain, {")_Style"}},
          {54, ValueShape::Plain, {")_DataFormat"}},
          {}},
         5,
         {12, 39, 40, 47, 53},
         {31},
         {29, 37}},
    };
    return kinds;
}

// Each of these readers hands every property it decodes to its own annotator: none is left out.
TEST(ControlAnnotationTablesB, EachTableHasItsKindCountAndEnds) {
    for (const KindFacts& kind : Kinds()) ExpectTableFacts(kind.Facts);
}

TEST(ControlAnnotationTablesB, IdsAscendAndEveryNameIsADistinctControlSuffix) {
    for (const KindFacts& kind : Kinds()) {
        ExpectNamesFitShapes(kind.Facts.Table);
        ExpectNoNameTwice(kind.Facts.Table);
    }
}

TEST(ControlAnnotationTablesB, TextPositionAndPictureRowsHaveTheirShapes) {
    for (const KindFacts& kind : Kinds()) {
        SCOPED_TRACE(kind.Facts.Kind);
        const AnnotationTable& table = kind.Facts.Table;
        EXPECT_EQ(IdsOfShape(table, ValueShape::NarrowText), kind.NarrowTexts);
        EXPECT_EQ(IdsOfShape(table, ValueShape::WideText), kind.WideTexts);
        EXPECT_EQ(IdsOfShape(table, ValueShape::Picture), kind.Pictures);
        EXPECT_EQ(IdsOfShape(table, ValueShape::Position), std::vector<std::uint8_t>{kind.PositionId});
        // A text's length word is named after the text, but for the Data control's RecordSource.
        const std::vector<std::uint8_t> recordSource = {24};
        ExpectTextLengthsNamedAfterTexts(table, kind.Facts.Kind == "Data" ? recordSource : std::vector<std::uint8_t>{});
    }
}

TEST(ControlAnnotationTablesB, NamesThatDifferFromTheirPropertiesStayAsTheyAre) {
    const PinnedName names[] = {
        {CommandButtonAnnotations(), 30, ")_WhatsThisHelp"},
        {CommandButtonAnnotations(), 37, ")_ToolTipTextLength"},
        {OptionButtonAnnotations(), 30, ")_WhatsThisHelp"},
        {OptionButtonAnnotations(), 38, ")_Style"},
        {FrameAnnotations(), 21, ")_Icon"},
        {FrameAnnotations(), 24, ")_ClipControls"},
        {FrameAnnotations(), 26, ")_MouseIcon"},
        {FrameAnnotations(), 28, ")_WhatsThisHelp"},
        {DataAnnotations(), 24, ")_RecordSourceLength"},
        {DataAnnotations(), 24, ")_RecordSourceName", 1},
        {DataAnnotations(), 35, ")_BOFAction"},
        {DataAnnotations(), 37, ")_RecordsetType"},
        {DataAnnotations(), 38, ")_WhatsThisHelp"},
        {ListBoxAnnotations(), 37, ")_IMEMode"},
        {ListBoxAnnotations(), 43, ")_WhatsThisHelp"},
        {ComboBoxAnnotations(), 1, ")_Style"},
        {ComboBoxAnnotations(), 12, ")_Text", 1},
        {ComboBoxAnnotations(), 42, ")_WhatsThisHelp"},
    };
    ExpectPinnedNames(names);
}

// The reader and the annotator of a kind agree: every id the reader decodes has a row (none is
// left unannotated), no row waits for an id the reader never decodes, and a text row reads its
// characters as wide or narrow as the reader does.
TEST(ControlAnnotationTablesB, EveryIdTheReaderDecodesHasARowOfItsTextWidth) {
    for (const KindFacts& kind : Kinds()) ExpectAgreesWithReader(kind.Facts);
}

}  // namespace
