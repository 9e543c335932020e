#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunEndLines.h"
#include "cli/StopOnSignal.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalText.h"
#include "platform/CodePage.h"
#include "platform/StopSignals.h"
#include "platform/store/DiskFileStore.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/Session.h"
#include "target/model/RunError.h"

using namespace redere6;

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fputs(UsageErrorLines(error).c_str(), stderr);
        return 2;
    }
    if (options->Help) {
        std::fputs(CliUsage().c_str(), stdout);
        return 0;
    }
    if (options->Version) {
        std::fputs(CliVersionLine().c_str(), stdout);
        return 0;
    }

    const AppFolderChoice folder = ChooseAppFolder(ProcessAppFolderSources(options->AppFolder));
    if (!folder.Error.empty()) {
        std::fputs(UsageErrorLines(folder.Error).c_str(), stderr);
        return 2;
    }
    if (!folder.Notice.empty()) std::fputs(NoticeLines({folder.Notice}).c_str(), stderr);
    // REDERE6_CODEPAGE as the window takes it, --codepage over it; what is ignored is told here and
    // in Object Details.
    RunOptions run = options->Run;
    const EnvironmentCodePage codePage = CodePageFromEnvironment(run.CodePage);
    run.CodePage = codePage.CodePage;
    run.CodePageIgnored = codePage.Ignored;
    if (!codePage.Ignored.empty()) std::fputs(NoticeLines({codePage.Ignored}).c_str(), stderr);

    CatchStopSignals();
    DiskFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    session.StartUp(folder.Folder, folder.Source);
    session.Window().Options = run;
    if (const OpenResult opened = session.Open(options->Target); !opened) {
        std::fputs(OpenFailureLines(options->Target, opened).c_str(), stderr);
        return 1;
    }
    TerminalProgress progress(isatty(fileno(stderr)) != 0);
    StopOnSignal stop(session, progress);
    const int status = session.Extract(stop);
    progress.Finish();

    // The window's dialogs are the window's: the command line tells the run's end in its own words.
    const WindowModel& window = session.Window();
    std::fputs(NoticeLines(session.NoticesToTell()).c_str(), stderr);
    std::fputs(FileFailureLines(window.Summary, folder.Source).c_str(), stderr);
    std::fputs(OutputCutLine(window.Summary).c_str(), stderr);
    if (status != 0) std::fputs(ErrorLines(window.Summary).c_str(), stderr);
    std::fputs(StoppedRunLine(window.Summary).c_str(), stderr);
    // A run stopped by a signal ends by that signal, for the usual exit status; a signal that came
    // once the run could no longer stop (its output published, or its error told) changes nothing.
    if (status == ErrorNumber(RunError::UserAbort)) RaiseCaughtStopSignal();
    if (status == 0) {
        std::fputs(DoneLine(window.Summary, session.OutputFolder()).c_str(), stdout);
        std::fflush(stdout);
    }
    if (CaughtStopSignal() != 0) std::fputs(LateStopLine(window.Summary).c_str(), stderr);
    return status == 0 ? 0 : 1;
}
