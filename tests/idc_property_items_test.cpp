// The script items of decoded properties: one engine walks a kind's table and writes the id byte's
// signature item and the value item of the id's row, named by the kind's naming policy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idc/PropertyAnnotator.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/TextLines.h"
#include "tests/UnclaimedMemoryFolder.h"

using namespace redere6;

namespace {

using Lines = std::vector<std::string>;

// Each row pairs a property id with the shape of its value and the names of its value's items. The
// control rows name their items with a leading ")_", the form rows below with a plain "_", and the
// control and menu policies in the last test put "()" or "(3)" after the owner's name.
constexpr AnnotationRow kControlRows[] = {
    {1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}},
    {2, ValueShape::Plain, {")_BackColor"}},
    {5, ValueShape::Position, {")_Left", ")_Top", ")_Width", ")_Height"}},
    {9, ValueShape::WideText, {")_TagLength", ")_Tag"}},
    {10, ValueShape::Picture, {")_Picture"}},
};
// Id 26 has a row neither here nor in kControlRows; the second test shows it writes no item at
// all, not even its signature.
constexpr std::uint8_t kControlSilent[] = {26};
// The Button kind names its items by the control-kind policy: form, control and index all appear,
// as in Form1_cmdGo()_Caption.
const AnnotationTable kControl{"Button", NamePolicy::ControlKind, kControlRows, kControlSilent};

// Id 53 is the form's position; PositionFields shows its four dwords start at the value's own
// address.
constexpr AnnotationRow kFormRows[] = {
    {1, ValueShape::NarrowText, {"_CaptionLength", "_Caption"}},
    {53, ValueShape::Position, {"_Left", "_Top", "_Width", "_Height"}},
};
const AnnotationTable kForm{"Form", NamePolicy::FormKind, kFormRows, {}};
// The menu kind reuses the control rows and changes only the naming policy, so any difference in
// its names comes from NamePolicy::Menu alone.
const AnnotationTable kMenu{"Menu", NamePolicy::Menu, kControlRows, {}};

// No index is given, so every name of this owner carries an empty "()" after the control's name.
const ItemOwner kButton{"Form1", "cmdGo", std::nullopt};

// The lines one property writes under an IDC option, and the size it returns.
struct Written {
    // The script's lines in file order, read back after the file is closed.
    Lines Items;
    // What AnnotateProperty returns; for texts this is the length of the text array, not the size
    // passed in.
    std::uint64_t Size = 0;
};

// Writes one property into an in-memory store under an unclaimed folder, so the script file is the
// only thing the call can produce. The default option 1 is one that writes items.
Written Annotate(const AnnotationTable& table, const ItemOwner& owner, AnnotatedValue value, int idcOption = 1) {
    MemoryFileStore files;
    testsupport::UnclaimedMemoryFolder folder;
    auto file = files.Open({folder, "s.idc"}, WriteAt::Create);
    const std::uint64_t size = AnnotateProperty(ScriptLines(file.get(), idcOption), table, owner, value);
    // The file is closed before its text is read back from the folder.
    file->Close();
    return {TextLines(folder.Files().at("s.idc")), size};
}

// The id byte sits just before the value, so a value at 0x401001 gets a one-byte signature array
// at 0x401000.
const Lines kButtonSignature2 = {"    MakeUnkn(0x401000,0);", "    MakeArray(0x401000,1);",
                                 "    MakeName(0x401000,\"Form1_cmdGo()_PropertySig_2\");"};

// Id 2 has a Plain row, so after the signature the value is one array of the given size, here 4
// bytes at 0x401001, and the size comes back unchanged.
TEST(PropertyItems, APlainValueFollowsTheSignatureOfItsIdByte) {
    const Written w = Annotate(kControl, kButton, {2, 0x401001, 4, ""});
    Lines expected = kButtonSignature2;
    expected.insert(expected.end(), {"    MakeUnkn(0x401001,0);", "    MakeArray(0x401001, 0x4);",
                                     "    MakeName(0x401001,\"Form1_cmdGo()_BackColor\");"});
    EXPECT_EQ(w.Items, expected);
    EXPECT_EQ(w.Size, 4u);
}

// Id 7 has no row but is not silent, so only its three signature lines appear.
TEST(PropertyItems, AnIdWithoutARowGetsItsSignatureAloneAnUnannotatedIdNothing) {
    EXPECT_EQ(Annotate(kControl, kButton, {7, 0x401001, 1, ""}).Items,
              (Lines{"    MakeUnkn(0x401000,0);", "    MakeArray(0x401000,1);",
                     "    MakeName(0x401000,\"Form1_cmdGo()_PropertySig_7\");"}));
    // A silent id writes nothing, yet the size of 3 still comes back so the caller can step past
    // the value.
    const Written silent = Annotate(kControl, kButton, {26, 0x401001, 3, ""});
    EXPECT_TRUE(silent.Items.empty());
    EXPECT_EQ(silent.Size, 3u);
}

// Options 0 and 3 both write no script lines. A NarrowText value of 5 still returns 5 here, while
// with option 1 the same text returns 6 in the next test.
TEST(PropertyItems, WithoutAScriptNothingIsWrittenAndATextKeepsItsSize) {
    for (int option : {0, 3}) {
        const Written w = Annotate(kControl, kButton, {1, 0x401001, 5, "Hello"}, option);
        EXPECT_TRUE(w.Items.empty());
        EXPECT_EQ(w.Size, 5u);
    }
}

// One text property and the items its value should produce, with the size the call should return.
struct TextCase {
    std::uint8_t Id;
    std::string Text;
    std::uint64_t Size;
    std::string ArrayLine;  // the text array's size line
    std::string Comment;
    std::uint64_t NewSize;
};

// Ten lines per case: three for the signature, three for the two-byte length word at 0x401001, and
// four for the text at 0x401003.
TEST(PropertyItems, ATextIsALengthWordThenItsBytesWithTheTextAsComment) {
    // Id 1 is NarrowText and counts one byte past the characters: "Hello" gives 5 + 1 = 6. Id 9 is
    // WideText and counts two bytes per character with nothing added: 5 × 2 = 10. An empty text
    // therefore gives 1 and 0.
    const TextCase cases[] = {
        {1, "Hello", 5, "    MakeArray(0x401003, 0x6);", "    MakeComm(0x401003, \"Hello\");", 6},
        {9, "Hello", 5, "    MakeArray(0x401003, 0xA);", "    MakeComm(0x401003, \"Hello\");", 10},
        {1, "", 0, "    MakeArray(0x401003, 0x1);", "    MakeComm(0x401003, \"\");", 1},
        {9, "", 0, "    MakeArray(0x401003, 0x0);", "    MakeComm(0x401003, \"\");", 0},
        // Escaped in the comment, counted unescaped.
        {1, "say \"hi\"\r\n", 10, "    MakeArray(0x401003, 0xB);", "    MakeComm(0x401003, \"say \\\"hi\\\"\\n\\r\");",
         11},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const Written w = Annotate(kControl, kButton, {c.Id, 0x401001, c.Size, c.Text});
        // The id picks the row, and with it the names: id 1 is Caption, id 9 is Tag.
        const std::string name = c.Id == 1 ? "Caption" : "Tag";
        ASSERT_EQ(w.Items.size(), 10u);
        EXPECT_EQ(w.Items[3], "    MakeUnkn(0x401001,0);");
        EXPECT_EQ(w.Items[4], "    MakeArray(0x401001,2);");
        EXPECT_EQ(w.Items[5], "    MakeName(0x401001,\"Form1_cmdGo()_" + name + "Length\");");
        EXPECT_EQ(w.Items[6], "    MakeUnkn(0x401003,0);");
        EXPECT_EQ(w.Items[7], c.ArrayLine);
        EXPECT_EQ(w.Items[8], "    MakeName(0x401003,\"Form1_cmdGo()_" + name + "\");");
        EXPECT_EQ(w.Items[9], c.Comment);
        EXPECT_EQ(w.Size, c.NewSize);
    }
}

// The four fields' addresses and type of a position block.
Lines PositionFields(const AnnotationTable& table, const ItemOwner& owner, std::uint8_t id, std::uint64_t size) {
    // The value sits at 0x401001, so the signature takes the first three lines and each field
    // follows as four lines.
    const Written w = Annotate(table, owner, {id, 0x401001, size, ""});
    Lines fields;
    // The fields start at index 3 and take four lines each (k = 3, 7, 11, 15). The loop stops once
    // fewer than four lines are left.
    for (std::size_t k = 3; k + 3 < w.Items.size(); k += 4) {
        // The third line of each field must end, from its first comma, in ", 0x01);"; nothing else
        // in that line is compared.
        EXPECT_EQ(w.Items[k + 2].substr(w.Items[k + 2].find(',')), ", 0x01);");
        // Each field is reduced to its type line joined with its name line, so one string shows
        // both address and type.
        fields.push_back(w.Items[k + 1] + " " + w.Items[k + 3]);
    }
    // 3 signature lines + 4 fields × 4 lines = 19, checked for every kind this helper is used
    // with.
    EXPECT_EQ(w.Items.size(), 19u);
    return fields;
}

TEST(PropertyItems, APositionIsFourWordsOrFourDwordsBehindAControlsMarkerWord) {
    // A control's value of 8 bytes gives four words at 0x401001, 3, 5 and 7.
    EXPECT_EQ(PositionFields(kControl, kButton, 5, 8),
              (Lines{"    MakeWord(0x401001);     MakeName(0x401001,\"Form1_cmdGo()_Left\");",
                     "    MakeWord(0x401003);     MakeName(0x401003,\"Form1_cmdGo()_Top\");",
                     "    MakeWord(0x401005);     MakeName(0x401005,\"Form1_cmdGo()_Width\");",
                     "    MakeWord(0x401007);     MakeName(0x401007,\"Form1_cmdGo()_Height\");"}));
    // A control's value of 16 bytes gives four dwords that start two bytes in, at 0x401003, and
    // step by 4.
    EXPECT_EQ(PositionFields(kControl, kButton, 5, 16),
              (Lines{"    MakeDword(0x401003);     MakeName(0x401003,\"Form1_cmdGo()_Left\");",
                     "    MakeDword(0x401007);     MakeName(0x401007,\"Form1_cmdGo()_Top\");",
                     "    MakeDword(0x40100B);     MakeName(0x40100B,\"Form1_cmdGo()_Width\");",
                     "    MakeDword(0x40100F);     MakeName(0x40100F,\"Form1_cmdGo()_Height\");"}));
    // A form kind's four dwords lie at the value itself.
    EXPECT_EQ(PositionFields(kForm, {"Form1", "Form1", std::nullopt}, 53, 16),
              (Lines{"    MakeDword(0x401001);     MakeName(0x401001,\"Form1_Left\");",
                     "    MakeDword(0x401005);     MakeName(0x401005,\"Form1_Top\");",
                     "    MakeDword(0x401009);     MakeName(0x401009,\"Form1_Width\");",
                     "    MakeDword(0x40100D);     MakeName(0x40100D,\"Form1_Height\");"}));
}

// One picture size, the end address of its groups of eight, and the last array.
struct PictureCase {
    std::uint64_t Size;
    std::string LoopEnd;
    std::string Remainder;  // address and count of the last array
};

TEST(PropertyItems, APictureIsTypedInGroupsOfEightThenItsRemainder) {
    // The groups cover the size rounded down to a multiple of 8: 20 gives 16 bytes, so the loop
    // ends at 0x401001 + 0x10 = 0x401011 and 4 bytes remain. A size of 16 leaves a zero-length
    // remainder. A size of 5 makes the loop end at its start, so the loop body never runs and one
    // array of 5 takes all the bytes.
    const PictureCase cases[] = {
        {20, "0x401011", "0x401011, 0x4"},
        {16, "0x401011", "0x401011, 0x0"},
        {5, "0x401001", "0x401001, 0x5"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.Size);
        const Written w = Annotate(kControl, kButton, {10, 0x401001, c.Size, ""});
        const std::string loop =
            "    for ( MemAddress = 0x401001; MemAddress < " + c.LoopEnd + "; MemAddress = MemAddress + 8)";
        // Index 3 skips the three signature lines.
        const Lines value(w.Items.begin() + 3, w.Items.end());
        // Both loops run over the same range: the first undefines each group of eight and the
        // second makes it an array.
        EXPECT_EQ(value, (Lines{"    MakeName(0x401001,\"Form1_cmdGo()_Picture\");", loop, "    {",
                                "        MakeUnkn(MemAddress,0);", "    }", loop, "    {",
                                "        MakeArray(MemAddress,0x8);", "    }",
                                "    MakeUnkn(" + c.Remainder.substr(0, c.Remainder.find(',')) + ", 0);",
                                "    MakeArray(" + c.Remainder + ");"}));
        // A picture returns the size it was given.
        EXPECT_EQ(w.Size, c.Size);
    }
}

TEST(PropertyItems, EachPolicyBeginsItsNamesItsOwnWay) {
    struct Case {
        const AnnotationTable* Table;
        ItemOwner Owner;
        std::string Signature;
        std::string Caption;
    };
    // The control policy writes form, control and index. The form policy writes the form's name
    // alone and drops the index of 3. The menu policy leaves out the form and keeps the control
    // with its index.
    const Case cases[] = {
        {&kControl, {"Form1", "optPick", 3}, "Form1_optPick(3)_PropertySig_1", "Form1_optPick(3)_Caption"},
        {&kControl, kButton, "Form1_cmdGo()_PropertySig_1", "Form1_cmdGo()_Caption"},
        {&kForm, {"Form1", "Form1", 3}, "Form1_PropertySig_1", "Form1_Caption"},
        {&kMenu, {"Form1", "mnuFile", std::nullopt}, "mnuFile()_PropertySig_1", "mnuFile()_Caption"},
        {&kMenu, {"Form1", "mnuRecent", 3}, "mnuRecent(3)_PropertySig_1", "mnuRecent(3)_Caption"},
        // Names from the target are escaped as every other text.
        {&kControl, {"F\"1", "c\\d", std::nullopt}, "F\\\"1_c\\\\d()_PropertySig_1", "F\\\"1_c\\\\d()_Caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Signature);
        // A two-byte narrow text gives the same ten lines as in the text test, so index 2 is the
        // signature's name and index 8 the caption's.
        const Written w = Annotate(*c.Table, c.Owner, {1, 0x401001, 2, "Go"});
        ASSERT_EQ(w.Items.size(), 10u);
        EXPECT_EQ(w.Items[2], "    MakeName(0x401000,\"" + c.Signature + "\");");
        EXPECT_EQ(w.Items[8], "    MakeName(0x401003,\"" + c.Caption + "\");");
    }
}

}  // namespace
