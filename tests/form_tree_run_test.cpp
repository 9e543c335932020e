// A whole run over a form with a control tree: the rebuilt form file holds one indented Begin and
// End line per control, and Object Details shows the form's banner and each control's banner,
// Name line and End line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/MemoryFileStore.h"
#include "tests/ExtractionRun.h"
#include "tests/RebuiltStructure.h"
#include "tests/TextLines.h"
#include "tests/support/ByteBuffer.h"
#include "tests/support/SampleTargets.h"

using namespace testsupport;

namespace {

// A control block: header, stream bytes, end code, and the signature byte of the next marker.
void Control(ByteBuffer& out, std::uint8_t kind, std::string_view name, const std::vector<std::uint8_t>& stream,
             std::uint8_t signature, bool arrayMember = false) {
    // Remembers where the block begins: the four-byte length written next is a placeholder that
    // PatchU32 overwrites once the block's full size is known.
    const std::size_t start = out.Size();
    out.U32(0);
    out.U8(0);
    // Only an array member carries this index word; the 3 written here is what the rebuilt form
    // shows as Index = 3 for lblName.
    if (arrayMember) out.U16(3);
    // The name goes as a 16-bit length followed by the characters through AnsiZ, and the control's
    // kind byte comes after it.
    out.U16(static_cast<std::uint16_t>(name.size()));
    out.AnsiZ(name);
    out.U8(kind);
    out.Append(stream);
    // 0xFF ends the control's stream; together with the signature byte written after the patch it
    // forms the next marker, so signature 3 makes 0x3FF.
    out.U8(0xFF);
    // The length counts from the block's first byte through the end code, not the signature byte;
    // an array member also sets the top bit, so lblName's 4+1+2+2+8+1+1 = 19 bytes are stored as
    // 0x80000013.
    out.PatchU32(start, static_cast<std::uint32_t>(out.Size() - start) | (arrayMember ? 0x80000000u : 0));
    out.U8(signature);
}

// frmMain: a Frame holding an indexed Label, a TextBox, an external control, and a menu whose first
// item has a sub-item.
std::vector<std::uint8_t> TreeBody() {
    // The form's own stream is empty, just its end code; signature 1 makes 0x1FF, after which the
    // first control follows at the form's child level.
    ByteBuffer out;
    out.U8(0xFF);
    out.U8(1);
    // fraBox's signature 1 opens a level inside the Frame, so lblName is nested one step deeper.
    Control(out, 3, "fraBox", {}, 1);
    // lblName ends with signature 2, which closes the Frame's level; the lone 3 after it combines
    // with the same 0xFF into 0x3FF, so txtName is a sibling of the Frame.
    Control(out, 1, "lblName", {}, 2, true);
    out.U8(3);
    Control(out, 2, "txtName", {}, 3);
    // Kind 255 is an external control: its stream begins with a 16-bit word and the class text
    // shown as C.Ctl, and its remaining bytes are passed over; signature 2 ends the form's
    // controls and the 5 after it starts the menu items.
    Control(out, 255, "tabMain", {7, 0, 'C', '.', 'C', 't', 'l', 0, 1, 2}, 2);
    out.U8(5);
    // mnuFile's stream holds property 7, after which the next item, mnuOpen, opens one level
    // deeper, under mnuFile.
    Control(out, 19, "mnuFile", {7, 0}, 2);
    Control(out, 19, "mnuOpen", {}, 3);
    // After mnuOpen's 3, this extra 2 leaves the sub-level, so mnuHelp comes out beside mnuFile;
    // the final 4 makes 0x4FF and ends the form.
    out.U8(2);
    Control(out, 19, "mnuHelp", {}, 3);
    out.U8(4);
    return out.Take();
}

// Runs the whole extraction over the sample target with frmMain's body swapped for `body`;
// `offsets` sets the window's ShowOffsets option before the run, which adds the offset lines the
// banner test parses.
testrun::ExtractionResult ExtractTree(bool offsets, std::vector<std::uint8_t> body = TreeBody()) {
    TargetSpec spec = MakeSampleTargetSpec();
    for (FormSpec& form : spec.guiForms)
        if (form.name == "frmMain") form.body = body;
    return testrun::Extract(
        BuildTarget(spec).bytes, "target.exe",
        [&](redere6::Session& session, redere6::MemoryFileStore&) { session.Window().Options.ShowOffsets = offsets; });
}

// Returns the lines from the first exact match of `first` through the first match of `last` at or
// after it, both included, or an empty list when either is absent; whole lines are compared, so an
// indented "    End" never ends a search for "End".
std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& last) {
    const auto from = std::find(lines.begin(), lines.end(), first);
    const auto to = std::find(from, lines.end(), last);
    if (from == lines.end() || to == lines.end()) return {};
    return {from, to + 1};
}

TEST(FormTreeRun, TheRebuiltFormHoldsTheTreeWithOneEndPerBegin) {
    const auto run = ExtractTree(false);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const std::vector<std::string> lines = TextLines(run.Files.at("frmMain.frm"));
    EXPECT_EQ(Between(lines, "Begin VB.Form frmMain", "End"),
              (std::vector<std::string>{"Begin VB.Form frmMain", "    Icon            =   \"frmMain.frx\":0000",
                                        "    Begin VB.Frame fraBox", "        Begin VB.Label lblName",
                                        "            Index           =  3", "        End", "    End",
                                        "    Begin VB.TextBox txtName", "    End", "    Begin C.Ctl tabMain", "    End",
                                        "    Begin VB.Menu mnuFile", "        Begin VB.Menu mnuOpen", "        End",
                                        "    End", "    Begin VB.Menu mnuHelp", "    End", "End"}));
}

// A form end met inside the Frame's level closes no block: the blocks still open get their End
// before the form's own, so the file stays one the IDE reads.
TEST(FormTreeRun, AFormEndInsideAControlLevelClosesTheOpenBlocks) {
    // fraBox opens its level with signature 1, and txtName inside it ends with 4, a form end,
    // while that level is still open.
    ByteBuffer out;
    out.U8(0xFF);
    out.U8(1);
    Control(out, 3, "fraBox", {}, 1);
    Control(out, 2, "txtName", {}, 4);
    const auto run = ExtractTree(false, out.Take());
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const std::string& form = run.Files.at("frmMain.frm");
    EXPECT_EQ(teststructure::StructureBreaches("frmMain.frm", form), std::vector<std::string>{});
    // The slice stops at the Attribute line, so the form's own End must come right after the two
    // Ends written for the blocks still open.
    EXPECT_EQ(Between(TextLines(form), "Begin VB.Form frmMain", "Attribute VB_Name = \"frmMain\""),
              (std::vector<std::string>{"Begin VB.Form frmMain", "    Icon            =   \"frmMain.frx\":0000",
                                        "    Begin VB.Frame fraBox", "        Begin VB.TextBox txtName", "        End",
                                        "    End", "End", "Attribute VB_Name = \"frmMain\""}));
}

TEST(FormTreeRun, ObjectDetailsShowsTheFormsAndControlsBannersAndEnds) {
    const auto run = ExtractTree(true);
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const std::vector<std::string> lines = TextLines(run.Files.at("target.txt"));
    const std::vector<std::string> shown =
        Between(lines, "----------Begin FORM----------", "----------End FORM---------");
    // The banner, the offset line and at least one more line must be present before shown[1] is
    // read.
    ASSERT_GE(shown.size(), 3u);
    // The form's offset line counts its position from 1, without leading blanks.
    const std::string& offset = shown[1];
    ASSERT_TRUE(offset.starts_with("(Offset d/h: ")) << offset;
    // "(Offset d/h: " is 13 characters, and the search for '/' starts there because the label
    // itself holds one; for "(Offset d/h: 300/12C)" decimal is "300" and hex is "12C", the length
    // dropping the closing parenthesis, and both parse to 300.
    const std::string decimal = offset.substr(13, offset.find('/', 13) - 13);
    const std::string hex = offset.substr(offset.find('/', 13) + 1, offset.size() - offset.find('/', 13) - 2);
    EXPECT_EQ(std::stoull(decimal), std::stoull(hex, nullptr, 16));
    // Ends at the first menu end banner, which follows mnuOpen, so mnuHelp's lines fall outside.
    std::vector<std::string> tree = Between(shown, "Name: frmMain (SDI)", "---------END FORM MENU---------");
    // Control offset lines are indented two spaces and their values are not pinned here, so they
    // are dropped; the form's own offset line lies before the Name line and is already outside.
    std::erase_if(tree, [](const std::string& line) { return line.starts_with("  (Offset d/h: "); });
    EXPECT_EQ(tree, (std::vector<std::string>{"Name: frmMain (SDI)",
                                              " ",
                                              "----------Begin FRAME----------",
                                              "Name: fraBox",
                                              " ",
                                              "----------Begin LABEL----------",
                                              "Name: lblName",
                                              "----------End LABEL---------",
                                              "----------End FRAME---------",
                                              " ",
                                              "----------Begin TEXTBOX----------",
                                              "Name: txtName",
                                              "----------End TEXTBOX---------",
                                              " ",
                                              "----------Begin EXTERNAL CONTROL----------",
                                              "Name: tabMain",
                                              "Library: C.Ctl",
                                              "----------End EXTERNAL CONTROL---------",
                                              " ",
                                              "----------Begin FORM MENU ----------",
                                              "Name: mnuFile",
                                              " ",
                                              "----------Begin FORM MENU ----------",
                                              "Name: mnuOpen",
                                              "---------END FORM MENU---------"}));
    // rfind(..., 0) == 0 is a prefix test: the caption must begin with Module Details.
    EXPECT_EQ(run.Window.ObjectDetailsCaption.rfind("Module Details", 0), 0u);
}

// A body holding one control named ctl of the given kind and stream, closed by signature 2 and the
// form end 4, so any failure comes from that control alone.
std::vector<std::uint8_t> WithControl(std::uint8_t kind, const std::vector<std::uint8_t>& stream) {
    ByteBuffer out;
    out.U8(0xFF);
    out.U8(1);
    Control(out, kind, "ctl", stream, 2);
    out.U8(4);
    return out.Take();
}

TEST(FormTreeRun, AFailureInTheFormDataEndsTheRunWithItsMessage) {
    struct RunCase {
        const char* Name;
        std::vector<std::uint8_t> Body;
        int Status;
        const char* Message;
    };
    // Each row repeats bytes from the form walk's error table through a whole run, and the run's
    // Status is the number the walk gives for them; for example, 0x00 0x80 after id 28 reads as
    // 32768, one above the limit, giving 193.
    const RunCase cases[] = {
        {"form ids out of order",
         {4, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0xFF, 4},
         111,
         "Unknown FORM command or bad FORM data."},
        {"form word above 32767", {28, 0, 0x80, 0xFF, 4}, 193, "Bad PROCEDURE or FUNCTION data."},
        {"bad marker", {0xFF, 6}, 295, "Unknown FORM command or bad FORM data."},
        {"unknown control kind", WithControl(12, {}), 297, "Unknown CONTROL command or bad CONTROL data."},
        {"Label id without a case", WithControl(1, {6, 0}), 2012, "Unknown LABEL command or bad LABEL data."},
        {"menu shortcut above 32767", WithControl(19, {8, 0, 0x80}), 20093, "Bad PROCEDURE or FUNCTION data."},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto run = ExtractTree(false, c.Body);
        EXPECT_EQ(run.Status, c.Status);
        // The message is checked as a prefix, so any text the run appends after it does not
        // matter.
        EXPECT_EQ(run.Window.Error.Text.rfind(c.Message, 0), 0u) << run.Window.Error.Text;
    }
}

}  // namespace
