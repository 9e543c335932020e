// A run that waits for a library program: past its first second the window says whom it waits for
// and how long, where the pass, its counter and its bar stood, and the time-out notice in Object
// Details says how to allow longer, and so does the Done dialog's head.
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/gui/WindowTest.h"
#include "tests/support/FormStream.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace guitest {
namespace {

using LibraryWaitWindow = WindowTest;

TEST_F(LibraryWaitWindow, ShowsTheProgramItWaitsForInPlaceOfThePass) {
    StartWindow();
    // A program that never answers, in the Library folder the start-up made.
    const std::string program = folder.filePath("Library/TabDlg.SSTab.qvk").toStdString();
    std::ofstream(program) << "#!/bin/sh\nexec sleep 60\n";
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    testsupport::TargetSpec spec = testsupport::MakeSampleTargetSpec();
    spec.guiForms[0].stream->controls.push_back({.name = "tabMain",
                                                 .kind = testsupport::controlkind::External,
                                                 .externalClass = "TabDlg.SSTab",
                                                 .externalData = {0x08, 0x00, 0x00, 0x00, 0x5A}});
    const std::string target = folder.filePath("waiting.exe").toStdString();
    testsupport::BuildTarget(spec).Save(target);
    OpenTarget(target);
    session->Window().Options.LibraryDeadlineSeconds = 2;

    QString shown;
    bool passShown = true;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* waiting = Find<QLabel>("lblLibraryWait");
        if (!shown.isEmpty() || !waiting->isVisible()) return;
        shown = waiting->text();
        passShown = Find<QLabel>("lblPass")->isVisible() || Find<QWidget>("picProgress")->isVisible();
    });
    watch.start(50);
    Extract();
    watch.stop();

    // Broken to fit the label, the seconds with their unit.
    EXPECT_EQ(BrokenSpan(shown, "Waiting for TabDlg.SSTab.qvk (tabMain): 1 of 2 s"),
              std::make_pair(0, int(shown.size())))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("2\ns")) << shown.toStdString();
    EXPECT_FALSE(passShown) << "the pass stood beside the wait";
    EXPECT_FALSE(Find<QLabel>("lblLibraryWait")->isVisible()) << "the wait is over";
    EXPECT_EQ(dialogs.back().Name, "frmKoruDone");
    const std::vector<QString> details = ListLines("lstObjectDetails");
    EXPECT_NE(std::find(details.begin(), details.end(),
                        "Library program gave no answer in time and was ended (--library-deadline SECONDS allows "
                        "longer): TabDlg.SSTab.qvk"),
              details.end());
    // The Done dialog opens on what the program's run told, whole.
    ASSERT_FALSE(Model().Summary.Notices.empty());
    EXPECT_EQ(BrokenSpan(dialogs.back().Text, QString::fromStdString(Model().Summary.Notices.front())).first, 0)
        << dialogs.back().Text.toStdString();
}

}  // namespace
}  // namespace guitest
