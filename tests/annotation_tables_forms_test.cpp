// The script annotation tables of the five form kinds: their sizes, first and last rows, the odd
// names kept as they stand, the shapes of the text, position and picture rows, and that they agree
// with the property readers of the same kinds.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "formdata/PropertyRows.h"
#include "idc/AnnotationTable.h"
#include "tests/AnnotationTableFacts.h"

using namespace redere6;
using namespace annotationfacts;

namespace {

struct FormKindFacts {
    TableFacts Facts;
    // Every row that is not a plain item, with its shape.
    std::vector<std::pair<std::uint8_t, ValueShape>> Shaped;
};

const std::vector<FormKindFacts>& Kinds() {
    using S = ValueShape;
    constexpr NamePolicy form = NamePolicy::FormKind;
    // The Form and the MDIForm shape the same rows.
    static const std::vector<std::pair<std::uint8_t, ValueShape>> formShaped = {
        {1, S::NarrowText}, {33, S::Picture},  {35, S::Picture}, {36, S::NarrowText},
        {47, S::WideText},  {53, S::Position}, {59, S::Picture}, {72, S::Picture}};
    static const std::vector<FormKindFacts> kinds = {
        {{FormAnnotations(),
          FormRows(),
          "Form",
          form,
          42,
          {1, S::NarrowText, {"_CaptionLength", "_Caption"}},
          {74, S::Plain, {"_moveable"}},
          {63}},
         formShaped},
        {{MdiFormAnnotations(),
          MdiFormRows(),
          "MDIForm",
          form,
          45,
          {1, S::NarrowText, {"_CaptionLength", "_Caption"}},
          {74, S::Plain, {"_moveable"}},
          {}},
         formShaped},
        // The access keys are decoded as a text and annotated as a plain array from the length word on.
        {{UserControlAnnotations(),
          UserControlRows(),
          "UserControl",
          form,
          35,
          {3, S::Plain, {"_BackColor"}},
          {92, S::Plain, {"_EditAtDesignTime"}},
          {},
          {91}},
         {{33, S::Picture},
          {44, S::Picture},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
        {{PropertyPageAnnotations(),
          PropertyPageRows(),
          "PropertyPage",
          form,
          25,
          {1, S::NarrowText, {"_CaptionLength", "_Caption"}},
          {73, S::Plain, {"_PaletteMode"}},
          {63}},
         {{1, S::NarrowText},
          {33, S::Picture},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
        {{UserDocumentAnnotations(),
          UserDocumentRows(),
          "UserDocument",
          form,
          33,
          {3, S::Plain, {"_BackColor"}},
          {79, S::Plain, {"_VScrollSmallChange"}},
          {}},
         {{33, S::Picture},
          {35, S::Picture},
          {47, S::WideText},
          {53, S::Position},
          {59, S::Picture},
          {72, S::Picture}}},
    };
    return kinds;
}

TEST(FormAnnotationTables, EachKindHasItsRowsInAscendingIdOrder) {
    for (const FormKindFacts& kind : Kinds()) ExpectTableFacts(kind.Facts);
}

TEST(FormAnnotationTables, EveryRowNamesExactlyWhatItsShapeWrites) {
    for (const FormKindFacts& kind : Kinds()) {
        ExpectNamesFitShapes(kind.Facts.Table);
        ExpectTextLengthsNamedAfterTexts(kind.Facts.Table);
    }
}

TEST(FormAnnotationTables, OnlyTheTextPositionAndPictureRowsAreNotPlain) {
    for (const FormKindFacts& kind : Kinds()) EXPECT_EQ(ShapedRows(kind.Facts.Table), kind.Shaped) << kind.Facts.Kind;
}

TEST(FormAnnotationTables, OddNamesStayAsTheyAreWritten) {
    const PinnedName names[] = {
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
    ExpectPinnedNames(names);
    // The access keys are a text the reader decodes, yet they are typed as one plain array.
    EXPECT_EQ(RowOf(UserControlAnnotations(), 91)->Shape, ValueShape::Plain);
}

// Every id a kind's reader decodes is annotated in the shape its encoding calls for, or is one the
// reader keeps to itself; the tables hold no row for an id the reader never decodes.
TEST(FormAnnotationTables, AgreeWithTheirKindsPropertyReaders) {
    for (const FormKindFacts& kind : Kinds()) ExpectAgreesWithReader(kind.Facts);
}

}  // namespace
