// The script items that name a form's data structure: the form block's start, the block markers,
// the control headers and an external control's library name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "idc/FormStructureItems.h"
#include "idc/PropertyAnnotator.h"
#include "idc/ScriptWriter.h"
#include "platform/Calendar.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/IdcSyntax.h"
#include "tests/TextLines.h"
#include "tests/UnclaimedMemoryFolder.h"

using namespace redere6;

namespace {

using Lines = std::vector<std::string>;

// A script file in memory and the lines written into it.
class Script {
public:
    // Option 1 by default. The members are built in declaration order, so file_ is open before
    // lines_ gets its pointer and writes straight into it.
    explicit Script(int idcOption = 1)
        : file_(files_.Open({folder_, "s.idc"}, WriteAt::Create)), lines_(file_.get(), idcOption) {}
    const ScriptLines& Out() const { return lines_; }
    // The raw file, for a ScriptWriter that shares it with the ScriptLines.
    TextFile* File() const { return file_.get(); }
    std::string Bytes() const { return folder_.Files().at("s.idc"); }
    Lines Written() const { return TextLines(Bytes()); }

private:
    MemoryFileStore files_;
    testsupport::UnclaimedMemoryFolder folder_;
    std::unique_ptr<TextFile> file_;
    ScriptLines lines_;
};

// A block from 0x401000 with its name length at 0x401062. Its items are the 0x18-byte start
// signature, the name length word, the name at 0x401064 sized for Form1's five letters and its
// zero (6 bytes), and the kind byte at 0x401064 + 6 = 0x40106A, where kind 13 is commented Form.
// Addresses here are unpadded, while the message writes &h with eight digits.
TEST(StructureItems, AFormBlockStartNamesTheBlockTheNameAndTheKind) {
    Script s;
    WriteFormBlockStart(s.Out(), {"Form1", 13, 0x401000, 0x401062});
    EXPECT_EQ(s.Written(), (Lines{
                               "    //==============================================// ",
                               "    Message(\"Found GUIBlock for Form1 at &h00401000.\\n\");",
                               "    MakeUnkn(0x401000,0);",
                               "    MakeDword(0x401000);",
                               "    MakeArray(0x401000,0x18);",
                               "    MakeName(0x401000,\"Form1_FormStartSignature\");",
                               "    MakeComm(0x401000, \"Start form block\");",
                               "    MakeUnkn(0x401062,0);",
                               "    MakeArray(0x401062,2);",
                               "    MakeName(0x401062,\"Form1_NameLength\");",
                               "    MakeUnkn(0x401064,0);",
                               "    MakeArray(0x401064,6);",
                               "    MakeName(0x401064,\"Form1_Name\");",
                               "    MakeComm(0x401064, \"Form1\");",
                               "    MakeUnkn(0x40106A,0);",
                               "    MakeArray(0x40106A,1);",
                               "    MakeName(0x40106A,\"Form1_FormType\");",
                               "    MakeComm(0x40106A, \"Form\");",
                           }));
}

// Kind 99, which has no row of its own, is commented UserControl like 40. With the name F, two
// bytes at 0x1064 put the kind byte at 0x1066, which is the last item.
TEST(StructureItems, TheFormTypeCommentFollowsTheKindByte) {
    const std::pair<std::uint8_t, std::string> cases[] = {
        {13, "Form"},         {20, "MDIForm"},     {255, "Library"},    {42, "ActiveXDocument"},
        {41, "PropertyPage"}, {40, "UserControl"}, {99, "UserControl"},
    };
    for (const auto& [kind, text] : cases) {
        Script s;
        WriteFormBlockStart(s.Out(), {"F", kind, 0x1000, 0x1062});
        EXPECT_EQ(s.Written().back(), "    MakeComm(0x1066, \"" + text + "\");") << int(kind);
    }
}

// The marker byte's items at the marker's own address, named after that address.
const Lines kMarkerByte = {"    MakeUnkn(0x401100,0);", "    MakeByte(0x401100);", "    MakeArray(0x401100,1);",
                           "    MakeName(0x401100, \"0x401100_BlockMarker\");"};

// Builds the signature byte's items at the given hex address, named _BlockSig and commented with
// the marker's meaning.
Lines SignatureByte(const std::string& address, const std::string& comment) {
    return {"    MakeUnkn(0x" + address + ",0);", "    MakeByte(0x" + address + ");",
            "    MakeArray(0x" + address + ",1);", "    MakeName(0x" + address + ", \"0x" + address + "_BlockSig\");",
            "    MakeComm(0x" + address + ", \"" + comment + "\");"};
}

// One marker: its code, whether it is inside a menu, whether it is unnamed, whether the marker
// byte's items are expected, and the signature comment.
struct MarkerCase {
    int Code;
    bool InMenu;
    bool Unnamed;
    bool MarkerItem;
    std::string Comment;
};

// The signature byte sits at the marker's address plus the fourth field: 0x401100 + 2 = 0x401102.
// The marker byte's items come for 0x1FF, and for 0x5FF outside a menu, whether named or not;
// 0x2FF, 0x3FF and 0x4FF give them only when unnamed. Inside a menu, 0x2FF and 0x3FF take other
// comments than outside.
TEST(StructureItems, AMarkerNamesIts255OnceAndItsSignatureByteAlways) {
    const MarkerCase cases[] = {
        {0x1FF, false, false, true, "Begin new GUI block"},
        {0x1FF, false, true, true, "Begin new GUI block"},
        {0x5FF, false, false, true, "Begin menu block"},
        {0x2FF, false, true, true, "End GUI block"},
        {0x2FF, false, false, false, "End GUI block"},
        {0x3FF, false, true, true, "Continue form block, w/new GUI block"},
        {0x3FF, false, false, false, "Continue form block, w/new GUI block"},
        {0x4FF, false, true, true, "End form block"},
        {0x2FF, true, true, true, "Continue menu block, w/new GUI block"},
        {0x3FF, true, false, false, "End menu GUI block"},
        {0x4FF, true, true, true, "End menu block"},
        {0x4FF, true, false, false, "End menu block"},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.Comment + (c.Unnamed ? " unnamed" : " named"));
        Script s;
        WriteBlockMarker(s.Out(), {0x401100, c.Code, c.InMenu, 2, c.Unnamed});
        Lines expected = c.MarkerItem ? kMarkerByte : Lines{};
        const Lines signature = SignatureByte("401102", c.Comment);
        expected.insert(expected.end(), signature.begin(), signature.end());
        EXPECT_EQ(s.Written(), expected);
    }
    // Codes with no meaning in their place write nothing at all: 0x6FF outside a menu, and 0x1FF
    // and 0x5FF inside one.
    for (const auto& [code, inMenu] : {std::pair{0x6FF, false}, std::pair{0x1FF, true}, std::pair{0x5FF, true}}) {
        Script s;
        WriteBlockMarker(s.Out(), {0x401100, code, inMenu, 1, true});
        EXPECT_TRUE(s.Written().empty()) << code;
    }
}

// A single control at 0x401200 has a four-byte array, the control index byte at 0x401204, the name
// length word at 0x401205 and the name at 0x401207, sized for cmdGo and its zero (6 bytes). The
// signature byte follows at 0x401207 + 6 = 0x40120D and is commented CommandButton for 7. Its
// names carry empty parentheses.
TEST(StructureItems, AControlHeaderNamesItsFieldsWithTheIdByteOfAnArrayMember) {
    Script single;
    WriteControlHeader(single.Out(), {0x401200, "cmdGo", 7, 4, false});
    EXPECT_EQ(single.Written(), (Lines{
                                    "    MakeUnkn(0x401200,0);",
                                    "    MakeByte(0x401200);",
                                    "    MakeArray(0x401200,4);",
                                    "    MakeName(0x401200,\"0x401200()_StructSizeIndex\");",
                                    "    MakeUnkn(0x401204,0);",
                                    "    MakeByte(0x401204);",
                                    "    MakeArray(0x401204,1);",
                                    "    MakeName(0x401204,\"0x401204()_ControlIndex\");",
                                    "    MakeUnkn(0x401205,0);",
                                    "    MakeArray(0x401205,2);",
                                    "    MakeName(0x401205,\"0x401205()_NameLength\");",
                                    "    MakeUnkn(0x401207,0);",
                                    "    MakeArray(0x401207,6);",
                                    "    MakeName(0x401207,\"0x401207()_Name\");",
                                    "    MakeComm(0x401207, \"cmdGo\");",
                                    "    MakeUnkn(0x40120D,0);",
                                    "    MakeByte(0x40120D);",
                                    "    MakeArray(0x40120D,01);",
                                    "    MakeName(0x40120D,\"0x40120D()_ControlSignature\");",
                                    "    MakeComm(0x40120D, \"CommandButton\");",
                                }));

    // An array member writes its third field in the names' parentheses and adds a
    // ControlArrayIndex word at 0x401205. This pushes the name length to 0x401207, the name to
    // 0x401209 (eight bytes for optPick) and the signature to 0x401211, giving four more lines, 24
    // in all.
    Script member;
    WriteControlHeader(member.Out(), {0x401200, "optPick", 9, 6, true});
    const Lines lines = member.Written();
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[3], "    MakeName(0x401200,\"0x401200(9)_StructSizeIndex\");");
    EXPECT_EQ(lines[8], "    MakeUnkn(0x401205,0);");
    EXPECT_EQ(lines[9], "    MakeWord(0x401205);");
    EXPECT_EQ(lines[11], "    MakeName(0x401205,\"0x401205(9)_ControlArrayIndex\");");
    EXPECT_EQ(lines[14], "    MakeName(0x401207,\"0x401207(9)_NameLength\");");
    EXPECT_EQ(lines[17], "    MakeName(0x401209,\"0x401209(9)_Name\");");
    EXPECT_EQ(lines[22], "    MakeName(0x401211,\"0x401211(9)_ControlSignature\");");
    EXPECT_EQ(lines[23], "    MakeComm(0x401211, \"OptionButton\");");
}

TEST(StructureItems, KindNamesKeepTheirTexts) {
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0, "PictureBox"}, {17, "DirectoryListBox"},  {19, "Menu"}, {38, "OLEl"},
        {37, "Data"},      {255, "External library"}, {12, ""},     {40, ""},
    };
    // Kinds without a name give an empty text, as 12 and 40 show.
    for (const auto& [kind, text] : cases) EXPECT_EQ(ControlKindName(kind), text) << int(kind);
}

// The length word sits at 0x401300, then the text at 0x401302, sized in hex for the eleven letters
// and the zero: 0xC. Without an index the names hold empty parentheses, while index 3 gives (3).
TEST(StructureItems, ALibraryNameIsALengthWordAndItsTextWithItsZero) {
    Script s;
    WriteLibraryName(s.Out(), "Form1", "MSComctlLib", std::nullopt, 0x401300);
    EXPECT_EQ(s.Written(), (Lines{
                               "    MakeUnkn(0x401300,0);",
                               "    MakeArray(0x401300,2);",
                               "    MakeName(0x401300,\"Form1_MSComctlLib()_LibNameLength\");",
                               "    MakeUnkn(0x401302,0);",
                               "    MakeArray(0x401302, 0xC);",
                               "    MakeName(0x401302,\"Form1_MSComctlLib()_LibName\");",
                               "    MakeComm(0x401302, \"MSComctlLib\");",
                           }));
    Script indexed;
    WriteLibraryName(indexed.Out(), "Form1", "Lib.Tree", 3, 0x401300);
    EXPECT_EQ(indexed.Written()[2], "    MakeName(0x401300,\"Form1_Lib.Tree(3)_LibNameLength\");");
}

TEST(StructureItems, NothingIsWrittenWithoutAScript) {
    // Option 0, so each of the four writers writes nothing.
    Script s(0);
    WriteFormBlockStart(s.Out(), {"Form1", 13, 0x401000, 0x401062});
    WriteBlockMarker(s.Out(), {0x401100, 0x1FF, false, 1, true});
    WriteControlHeader(s.Out(), {0x401200, "cmdGo", 7, 4, false});
    WriteLibraryName(s.Out(), "Form1", "Lib", std::nullopt, 0x401300);
    EXPECT_TRUE(s.Written().empty());
}

// Header, footer and every structure item, AnnotateProperty's too, are written into one file for
// each hostile name, and the file must pass the syntax check.
TEST(StructureItems, HostileNamesLeaveAScriptThatPassesTheSyntaxCheck) {
    REQUIRE_C_COMPILER();
    const FixedCalendar day{std::chrono::year{2026} / 12 / 15};
    constexpr AnnotationRow kRows[] = {{1, ValueShape::NarrowText, {")_CaptionLength", ")_Caption"}}};
    const AnnotationTable table{"Label", NamePolicy::ControlKind, kRows, {}};
    // The last name is split as "\x01" "A9" because C++ would otherwise read \x01A9 as one escape;
    // the NUL name is sized 4 so that its byte after the NUL stays.
    const std::string hostile[] = {"q\"uote",
                                   "back\\slash",
                                   "cr\rlf\n",
                                   std::string("nu\0l", 4),
                                   "high\xE9\xFF",
                                   "\x01"
                                   "A9"};
    Script s;
    // The writer shares s.File() with s.Out(), so header, items and footer land in one file in
    // call order, and the fixed day keeps the header's date the same.
    ScriptWriter writer(s.File(), 1, {"Target", &day});
    writer.WriteHeader();
    for (const std::string& name : hostile) {
        WriteFormBlockStart(s.Out(), {name, 13, 0x401000, 0x401062});
        WriteControlHeader(s.Out(), {0x401200, name, 7, 1, false});
        WriteLibraryName(s.Out(), name, name, std::nullopt, 0x401300);
        // The property's value is the name itself, and its length is the name's size.
        AnnotateProperty(s.Out(), table, {name, name, std::nullopt}, {1, 0x401400, name.size(), name});
    }
    writer.WriteFooter();
    const idcsyntax::SyntaxResult checked = idcsyntax::CheckSyntax(s.Bytes());
    EXPECT_TRUE(checked.Passed) << checked.Messages;
}

}  // namespace
