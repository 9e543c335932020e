// The per-kind row tables: their sizes, first and last rows, ascending ids, and fields that their
// kinds' records hold; the kind tables of form objects and controls.
#include <gtest/gtest.h>

#include "formdata/ControlKindTable.h"
#include "formdata/FormKindTable.h"
#include "formdata/PropertyRows.h"
#include "formdata/RecordFields.h"
#include "sourcefiles/PropertyLines.h"
#include "target/output/DisplayRows.h"

using namespace redere6;

namespace {

// One kind's table and what it must hold: the row count, the rows expected at its front and back,
// and the record layout in which every named Field has to be found.
struct RowsCase {
    const char* Kind;
    RowTable Rows;
    const RecordLayout& Record;
    std::size_t Count;
    PropertyRow First;
    PropertyRow Last;
};

// Hook is not compared here; it is checked row by row in the next test. The expected rows are
// built from braces, so any trailing values a case leaves out take their defaults and are still
// compared. For example, {1, Encoding::Text, "Caption"} also expects the default FlagValue and
// ShownKind.
void ExpectSameRow(const PropertyRow& got, const PropertyRow& want) {
    EXPECT_EQ(got.Id, want.Id);
    EXPECT_EQ(got.Enc, want.Enc);
    EXPECT_EQ(got.Field, want.Field);
    EXPECT_EQ(got.FlagValue, want.FlagValue);
    EXPECT_EQ(got.ShownKind, want.ShownKind);
}

// The Form and MDIForm tables end on the same row apart from ShownKind ("SDI" against "MDI"). The
// UserControl's last row carries a FlagValue of -1.
TEST(PropertyRows, EachKindsTableHasItsRowsInIdOrderAndNamesFieldsOfItsRecord) {
    const RowsCase cases[] = {
        {"Form",
         FormRows(),
         FormRecordFields(),
         43,
         {1, Encoding::Text, "Caption"},
         {74, Encoding::Flag, "Moveable", 0, "SDI"}},
        {"MDIForm",
         MdiFormRows(),
         FormRecordFields(),
         45,
         {1, Encoding::Text, "Caption"},
         {74, Encoding::Flag, "Moveable", 0, "MDI"}},
        {"UserControl",
         UserControlRows(),
         FormRecordFields(),
         35,
         {3, Encoding::DWord, "BackColor"},
         {92, Encoding::Flag, "EditAtDesignTime", -1}},
        {"PropertyPage",
         PropertyPageRows(),
         FormRecordFields(),
         26,
         {1, Encoding::Text, "Caption"},
         {73, Encoding::Byte, "PaletteMode"}},
        {"UserDocument",
         UserDocumentRows(),
         FormRecordFields(),
         33,
         {3, Encoding::DWord, "BackColor"},
         {79, Encoding::SingleBits, "VScrollSmallChange"}},
        {"Label", LabelRows(), LabelRecordFields(), 33, {1, Encoding::Text, "Caption"}, {45, Encoding::DataFormat, ""}},
        {"TextBox",
         TextBoxRows(),
         TextBoxRecordFields(),
         40,
         {1, Encoding::Index, "Index"},
         {56, Encoding::DataFormat, ""}},
        {"CheckBox",
         CheckBoxRows(),
         CheckBoxRecordFields(),
         34,
         {1, Encoding::Text, "Caption"},
         {47, Encoding::DataFormat, ""}},
        {"OptionButton",
         OptionButtonRows(),
         OptionButtonRecordFields(),
         30,
         {1, Encoding::Text, "Caption"},
         {42, Encoding::Flag, "CausesValidation"}},
        {"CommandButton",
         CommandButtonRows(),
         CommandButtonRecordFields(),
         29,
         {1, Encoding::Text, "Caption"},
         {42, Encoding::Flag, "CausesValidation"}},
        {"Frame",
         FrameRows(),
         FrameRecordFields(),
         22,
         {1, Encoding::Text, "Caption"},
         {34, Encoding::Flag, "BorderStyle"}},
        {"Menu",
         MenuRows(),
         MenuRecordFields(),
         12,
         {1, Encoding::Index, "Index"},
         {13, Encoding::Byte, "NegotiatePosition"}},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // The size is asserted before front() and back() are read, so a table of the wrong size is
        // never indexed at its ends. The ASSERT also returns from the whole test, so a size
        // mismatch leaves every later kind unchecked.
        ASSERT_EQ(c.Rows.size(), c.Count);
        ExpectSameRow(c.Rows.front(), c.First);
        ExpectSameRow(c.Rows.back(), c.Last);
        for (std::size_t i = 0; i < c.Rows.size(); ++i) {
            const PropertyRow& row = c.Rows[i];
            SCOPED_TRACE(static_cast<int>(row.Id));
            // Each id must be strictly greater than the one before it, so a table holds no
            // duplicate ids and needs no sorting.
            if (i > 0) {
                EXPECT_LT(c.Rows[i - 1].Id, row.Id);
            }
            // Rows with an empty Field name no record field and are skipped here, such as the
            // DataFormat rows that end the Label, TextBox and CheckBox tables. Any other Field
            // must give an index of 0 or more in its layout.
            if (!row.Field.empty()) {
                EXPECT_GE(c.Record.Find(row.Field), 0);
            }
            // FindRow must return the address of this very row in the table, not just some row
            // with an equal id.
            EXPECT_EQ(FindRow(c.Rows, row.Id), &row);
        }
    }
}

// The same id can mean different things across kinds. Several lines below dereference FindRow's
// result directly, so they crash rather than fail if a row is missing; only the nullptr checks
// cover absence.
TEST(PropertyRows, TheKindsDifferWhereTheirStreamsDo) {
    // Id 63: no property in a Form or PropertyPage, a property of the MDIForm and UserControl,
    // unknown to a UserDocument.
    EXPECT_EQ(FindRow(FormRows(), 63)->Hook, RowHook::Stream63Seen);
    EXPECT_EQ(FindRow(PropertyPageRows(), 63)->Hook, RowHook::Stream63Seen);
    EXPECT_EQ(FindRow(MdiFormRows(), 63)->Field, "NegotiateToolbars");
    EXPECT_EQ(FindRow(UserControlRows(), 63)->Field, "ClipBehavior");
    EXPECT_EQ(FindRow(UserDocumentRows(), 63), nullptr);
    // Ids 12 and 60 belong to the MDIForm only; Caption is no UserControl's or UserDocument's.
    EXPECT_EQ(FindRow(FormRows(), 12), nullptr);
    EXPECT_EQ(FindRow(MdiFormRows(), 60)->Field, "AutoShowChildren");
    EXPECT_EQ(FindRow(UserControlRows(), 1), nullptr);
    EXPECT_EQ(FindRow(UserDocumentRows(), 1), nullptr);
    // Id 78: a page list of a UserControl, a single's bits of a UserDocument.
    EXPECT_EQ(FindRow(UserControlRows(), 78)->Enc, Encoding::List);
    EXPECT_EQ(FindRow(UserDocumentRows(), 78)->Enc, Encoding::SingleBits);
    // The Icon id may stand for the default icon; no other picture id may.
    EXPECT_EQ(FindRow(FormRows(), 35)->Enc, Encoding::FormIcon);
    EXPECT_EQ(FindRow(FormRows(), 33)->Enc, Encoding::Picture);
    // A transparent Label holds 255, not True.
    EXPECT_EQ(FindRow(LabelRows(), 31)->FlagValue, 255);
    EXPECT_EQ(FindRow(MenuRows(), 7)->Hook, RowHook::MenuIndentNext);
    // A TextBox's PasswordChar keeps one character; a CheckBox's Value is a byte, an
    // OptionButton's a presence flag; a TextBox's and a Frame's BorderStyle flag clears the border.
    EXPECT_EQ(FindRow(TextBoxRows(), 34)->Enc, Encoding::CharText);
    EXPECT_EQ(FindRow(CheckBoxRows(), 19)->Enc, Encoding::Byte);
    EXPECT_EQ(FindRow(OptionButtonRows(), 19)->FlagValue, -1);
    EXPECT_EQ(FindRow(TextBoxRows(), 19)->FlagValue, 0);
    EXPECT_EQ(FindRow(FrameRows(), 34)->FlagValue, 0);
}

TEST(KindTables, FormAndControlKindBytesSelectTheirTexts) {
    struct FormCase {
        std::uint8_t Byte;
        const char* KindText;
        const char* Shown;
    };
    // The form kind bytes are sparse. 13, 20, 40, 41, 42 and 255 each select a kind, and 14, which
    // lies between them, selects none.
    for (const FormCase& c :
         {FormCase{13, "Form", "SDI"}, FormCase{20, "MDIForm", "MDI"}, FormCase{40, "UserControl", "UC"},
          FormCase{41, "PropertyPage", "PP"}, FormCase{42, "UserDocument", "DOB"}, FormCase{255, "EXTLIB", "LIB"}}) {
        const FormKindInfo* info = FormKindOf(c.Byte);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->KindText, c.KindText);
        EXPECT_EQ(info->ShownText, c.Shown);
    }
    EXPECT_EQ(FormKindOf(14), nullptr);

    // There are 22 control kinds, with the PictureBox first and the external control last. The
    // banner and nesting texts are compared character for character.
    ASSERT_EQ(ControlKinds().size(), 22u);
    EXPECT_EQ(ControlKinds().front().Banner, "----------Begin PICTUREBOX----------");
    EXPECT_EQ(ControlKinds().back().NestingText, "EXTERNAL CONTROL");
    // The menu's banner has a blank before its closing dashes.
    EXPECT_EQ(ControlKindOf(19)->Banner, "----------Begin FORM MENU ----------");
    struct CodeCase {
        std::uint8_t Byte;
        int OrderError;
    };
    // In each case the thousands of the order error are the kind byte plus one, while the last
    // three digits differ from kind to kind. For example, byte 11 gives 12023 and byte 38 gives
    // 39031.
    for (const CodeCase& c :
         {CodeCase{0, 1016}, CodeCase{1, 2012}, CodeCase{2, 3013}, CodeCase{4, 5015}, CodeCase{11, 12023},
          CodeCase{16, 17024}, CodeCase{19, 20032}, CodeCase{24, 25029}, CodeCase{38, 39031}}) {
        SCOPED_TRACE(static_cast<int>(c.Byte));
        EXPECT_EQ(ControlKindOf(c.Byte)->OrderError(), c.OrderError);
    }
    // The bytes in this list fall in gaps between known kinds or beyond them, and each must give
    // nullptr rather than a neighbouring entry.
    for (const int unknown : {12, 15, 20, 21, 25, 36, 39, 254})
        EXPECT_EQ(ControlKindOf(static_cast<std::uint8_t>(unknown)), nullptr);
}

}  // namespace

TEST(KindTables, EveryIntrinsicKindIsReadShownAndWritten) {
    for (const ControlKindInfo& kind : ControlKinds()) {
        SCOPED_TRACE(std::string(kind.NestingText));
        // Each check compares with the same bool, so it holds in both directions. Only the
        // External kind lacks a record, rows, a display and a line kind, and every other kind has
        // all four.
        const bool external = kind.Kind == ControlKind::External;
        EXPECT_EQ(kind.Record == nullptr, external);
        EXPECT_EQ(kind.Rows.empty(), external);
        EXPECT_EQ(ControlKindDisplay(kind.Kind) == nullptr, external);
        EXPECT_EQ(LineKindOf(kind.Kind).has_value(), !external);
    }
}
