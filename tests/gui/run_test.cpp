/*
 * Runs the window end to end: it opens a target, extracts, and checks the Done dialog, the project
 * panel, the list boxes, the beeper's tune and the written text file. A second test checks the
 * window's state while the extraction is still running. A target is either the bundled sample
 * written by WriteSampleTarget or a program in the corpus folder, and the test skips when that
 * folder is absent. The WindowTest helpers carry state from step to step: the recorded dialogs,
 * the beeper's tones and the window's model.
 */
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "shell/gui/Controls.h"
#include "tests/corpus/CorpusPrograms.h"
#include "tests/gui/WindowTest.h"

namespace guitest {
namespace {

bool Holds(const std::vector<QString>& lines, const QString& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A target run from File > Open to the Done dialog, and what the window then shows.
struct DoneCase {
    const char* Name;
    std::string CorpusProgram;  // relative to the corpus folder; empty for the bundled sample
    QString DoneCaption;
    QString ProjectName;
    std::vector<QString> Objects;
};

// gtest prints the case by its name in failure messages, not as raw bytes.
void PrintTo(const DoneCase& c, std::ostream* out) { *out << c.Name; }

class RunToDone : public WindowTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(RunToDone, FillsThePanelAndPoolsAndEndsWithTheDoneDialog) {
    const DoneCase& c = GetParam();
    std::string target;
    if (c.CorpusProgram.empty()) {
        target = WriteSampleTarget();
    } else {
        const std::string corpus = testcorpus::CorpusFolder();
        // GTEST_SKIP ends the test body here, so no window is started.
        if (corpus.empty()) GTEST_SKIP() << "corpus folder absent";
        target = corpus + "/" + c.CorpusProgram;
    }
    StartWindow();
    OpenTarget(target);
    EXPECT_EQ(BoxText("txtFileName").toStdString(), target);
    EXPECT_TRUE(Find<QPushButton>("cmdExtract")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("cmdExtract")->hasFocus());
    // The tones are cleared so that only the tones played from Extract on are compared.
    beeper.Tones.clear();

    Extract();

    // Exactly two dialogs are recorded, the Done dialog second.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].Name, "frmKoruDone");
    EXPECT_EQ(dialogs[1].Title, c.DoneCaption);
    // Where the files went, then the run's notices, then the dialog's own text.
    EXPECT_TRUE(dialogs[1].Text.section("\n\n", 0, 0).simplified().contains(" files written to /"))
        << dialogs[1].Text.toStdString();
    EXPECT_GT(BrokenSpan(dialogs[1].Text, "\n\nControl Extraction completed.\n").first, 0)
        << dialogs[1].Text.toStdString();
    // Each notice in the run's summary must appear somewhere in the dialog's text.
    for (const std::string& notice : Model().Summary.Notices)
        EXPECT_GE(BrokenSpan(dialogs[1].Text, QString::fromStdString(notice)).first, 0) << notice;
    // The exact five pairs in this order; a missing, extra or reordered tone fails.
    const std::vector<std::pair<int, int>> doneTune{{1000, 100}, {2000, 100}, {3000, 100}, {2000, 100}, {1000, 100}};
    EXPECT_EQ(beeper.Tones, doneTune);

    EXPECT_EQ(BoxText("txtProjName"), c.ProjectName);
    EXPECT_EQ(BoxText("txtCodeType"), "Pseudo Code");
    EXPECT_EQ(BoxText("txtAppType"), "Standard EXE;(none)");
    // The disc name shows only the target's file name, without its folder.
    EXPECT_EQ(BoxText("txtDiscName").toStdString(), std::filesystem::path(target).filename().string());
    const std::vector<QString> objects = ListLines("lstObjectName");
    for (const QString& object : c.Objects) EXPECT_TRUE(Holds(objects, object)) << object.toStdString();
    EXPECT_TRUE(Holds(ListLines("lstExternName"), "MSVBVM60.DLL"));
    EXPECT_GT(ListLines("lstObjectDetails").size(), 10u);
    // The writers' last selected line is the one shown.
    const auto* details = Find<redere6::OutputListView>("lstObjectDetails");
    EXPECT_EQ(details->currentIndex().row(), details->Count() - 1);

    // Ended: menus back, both buttons off until the next Open, the viewer offered.
    for (const char* menu : {"mnuFile", "mnuOptions", "mnuScale"}) EXPECT_TRUE(Find<QMenu>(menu)->isEnabled()) << menu;
    EXPECT_FALSE(Find<QPushButton>("cmdExtract")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("cmdAbort")->isEnabled());
    EXPECT_TRUE(Action("mnuOptionsFiles")->isVisible());
    EXPECT_FALSE(Find<QLabel>("lblPass")->isVisible());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    // completeBaseName drops only the last suffix, so AddressOMatic.exe gives AddressOMatic, and
    // the text file is expected at Extract/AddressOMatic/AddressOMatic.txt.
    const QString base = QFileInfo(QString::fromStdString(target)).completeBaseName();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Extract/" + base + "/" + base + ".txt")));
}

INSTANTIATE_TEST_SUITE_P(Targets, RunToDone,
                         ::testing::Values(DoneCase{"Sample",
                                                    "",
                                                    "Extraction Complete2_2",
                                                    "SampleProject",
                                                    {"frmMain", "frmAbout", "modMain", "clsCounter"}},
                                           DoneCase{"AddressOMatic",
                                                    "badcodes-vb6/AddressOMatic/AddressOMatic.exe",
                                                    "Extraction Complete1_3",
                                                    "AddressOMatic",
                                                    {"FAddressOMatic", "MDebug", "MErrors", "MRandom"}}),
                         [](const auto& instance) { return std::string(instance.param.Name); });

using RunningWindow = WindowTest;

TEST_F(RunningWindow, HandlesEventsAndShowsTheRunWhileItGoesOn) {
    StartWindow();
    OpenTarget(WriteSampleTarget());
    bool seen = false;
    QTimer::singleShot(0, window.get(), [&] {
        seen = true;
        EXPECT_TRUE(Find<QLabel>("lblPass")->isVisible());
        EXPECT_EQ(Find<QLabel>("lblPass")->text(), "Pass #1 - Forms and Controls");
        EXPECT_TRUE(Find<QWidget>("picProgress")->isVisible());
        EXPECT_TRUE(Find<QWidget>("picProcedureProg")->isVisible());
        EXPECT_FALSE(Find<QPushButton>("cmdExtract")->isEnabled());
        EXPECT_TRUE(Find<QPushButton>("cmdAbort")->isEnabled());
        EXPECT_TRUE(Find<QPushButton>("cmdAbort")->hasFocus());
        for (const char* menu : {"mnuFile", "mnuOptions", "mnuScale"})
            EXPECT_FALSE(Find<QMenu>(menu)->isEnabled()) << menu;
        EXPECT_FALSE(Action("mnuHelp")->isEnabled());
        // The wait cursor during the run contrasts with the arrow cursor expected once the run is
        // done.
        EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
    });
    Extract();
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialogs.back().Name, "frmKoruDone");
}

}  // namespace
}  // namespace guitest
