/*
 * Checks that a File > Open yielding nothing usable, by Cancel or by choosing a missing file,
 * shows one File Error box and leaves the window as it was. Each case first opens, runs, or does
 * neither; the file name box, the object list and the enabled state of Extract are then compared
 * with their state before the open.
 */
#include <QPushButton>

#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

// A File > Open that chooses nothing usable, after what the window went through before it.
struct CancelCase {
    const char* Name;
    bool OpenedBefore;
    bool RunBefore;
    bool ChooseMissingFile;  // a path that is no file, rather than Cancel
    bool ExtractAfter;
};

void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.Name; }

class FailedOpen : public WindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(FailedOpen, ShowsFileErrorAndLeavesTheWindowAsItWas) {
    const CancelCase& c = GetParam();
    StartWindow();
    const std::string sample = WriteSampleTarget();
    if (c.OpenedBefore) OpenTarget(sample);
    if (c.RunBefore) Extract();
    // Snapshots taken before the failed open, compared after it.
    const QString fileName = BoxText("txtFileName");
    const auto lines = ListLines("lstObjectName");
    dialogs.clear();

    // The chooser's answer is set before the menu action that asks for it.
    if (c.ChooseMissingFile)
        chooser.Choose(folder.filePath("missing.exe").toStdString());
    else
        chooser.Cancel();
    Action("mnuFileOpen")->trigger();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Name, "FileErrorBox");
    EXPECT_EQ(dialogs[0].Title, "File Error");
    // A cancel shows only the first line; a missing file adds the error number and its
    // description.
    EXPECT_EQ(dialogs[0].Text, c.ChooseMissingFile ? "File error\n\nError #290\nUnknown File Error" : "File error");
    EXPECT_EQ(Find<QPushButton>("cmdExtract")->isEnabled(), c.ExtractAfter);
    EXPECT_EQ(BoxText("txtFileName"), fileName);
    EXPECT_EQ(ListLines("lstObjectName"), lines);
}

// ExtractAfter is true only where a target is open and not yet run: false at start and after a
// run.
INSTANTIATE_TEST_SUITE_P(Cases, FailedOpen,
                         ::testing::Values(CancelCase{"CancelAtStart", false, false, false, false},
                                           CancelCase{"CancelAfterOpen", true, false, false, true},
                                           CancelCase{"CancelAfterRun", true, true, false, false},
                                           CancelCase{"MissingFileAfterOpen", true, false, true, true}),
                         [](const auto& instance) { return std::string(instance.param.Name); });

}  // namespace
}  // namespace guitest
