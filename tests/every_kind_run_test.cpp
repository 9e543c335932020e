// A whole run over the form holding one control of every intrinsic kind and a menu tree (the seed
// of the fuzzer and the soak, and a form of the forms benchmark): the run ends Done, the rebuilt
// form file holds every control and menu item in its place, and every kind whose reader and line
// table exist is read: its properties come back as lines of the form file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formdata/ControlKindTable.h"
#include "sourcefiles/PropertyLines.h"
#include "tests/ExtractionRun.h"
#include "tests/corpus/FormComparison.h"
#include "tests/support/EveryKindFixtures.h"

using namespace redere6;
using namespace testcorpus;

namespace {

const FormNode* FindKind(const FormNode& node, std::string_view kind) {
    for (const FormNode& child : node.Children) {
        if (child.Kind == kind) return &child;
        if (const FormNode* found = FindKind(child, kind)) return found;
    }
    return nullptr;
}

TEST(EveryKindRun, EveryControlIsWalkedAndEveryKindWithLinesIsRead) {
    const auto run = testrun::Extract(testsupport::EveryKindTargetSpec(), "EveryKind.exe");
    ASSERT_EQ(run.Status, 0) << run.Window.Error.Text;
    const auto frm = run.Files.find("frmEveryKind.frm");
    ASSERT_NE(frm, run.Files.end());
    const FormFile rebuilt = ParseFormFile(frm->second);
    EXPECT_TRUE(rebuilt.Problems.empty()) << rebuilt.Problems.front();

    const FormFile expected = ParseFormFile(
        "VERSION 5.00\n"
        "Begin VB.Form frmEveryKind\n"
        " Begin VB.PictureBox picCanvas\n"
        "  Begin VB.Shape shpMark\n  End\n"
        "  Begin VB.Line linDivider\n  End\n"
        " End\n"
        " Begin VB.Label lblTitle\n End\n"
        " Begin VB.TextBox txtNotes\n End\n"
        " Begin VB.Frame fraChoices\n"
        "  Begin VB.CheckBox chkAgree\n  End\n"
        "  Begin VB.OptionButton optChoice\n   Index = 0\n  End\n"
        "  Begin VB.OptionButton optChoice\n   Index = 1\n  End\n"
        " End\n"
        " Begin VB.CommandButton cmdOk\n End\n"
        " Begin VB.ComboBox cboColour\n End\n"
        " Begin VB.ListBox lstItems\n End\n"
        " Begin VB.HScrollBar hsbLevel\n End\n"
        " Begin VB.VScrollBar vsbLevel\n End\n"
        " Begin VB.Timer tmrTick\n End\n"
        " Begin VB.DriveListBox drvDisk\n End\n"
        " Begin VB.DirListBox dirFolder\n End\n"
        " Begin VB.FileListBox filFiles\n End\n"
        " Begin VB.Image imgLogo\n End\n"
        " Begin VB.Data datCustomers\n End\n"
        " Begin VB.OLE oleSheet\n End\n"
        " Begin VB.Menu mnuFile\n"
        "  Begin VB.Menu mnuOpen\n  End\n"
        "  Begin VB.Menu mnuSeparator\n  End\n"
        "  Begin VB.Menu mnuExit\n  End\n"
        " End\n"
        " Begin VB.Menu mnuHelp\n"
        "  Begin VB.Menu mnuAbout\n  End\n"
        " End\n"
        "End\n");
    const TreeComparison tree = CompareTrees(expected.Root, rebuilt.Root);
    EXPECT_TRUE(tree.Equal) << tree.FirstDifference;

    for (const ControlKindInfo& kind : ControlKinds()) {
        if (kind.SourceClass.empty()) continue;  // an external control
        SCOPED_TRACE(kind.SourceClass);
        const FormNode* node = FindKind(rebuilt.Root, kind.SourceClass);
        ASSERT_NE(node, nullptr) << "the fixture holds no control of this kind";
        if (kind.Rows.empty() || !LineKindOf(kind.Kind)) continue;  // passed over by its block length
        const bool hasLines = std::any_of(node->Properties.begin(), node->Properties.end(),
                                          [](const auto& property) { return property.first != "Index"; });
        EXPECT_TRUE(hasLines) << "the reader of this kind gave no property line";
    }
}

}  // namespace
