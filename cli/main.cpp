#include <unistd.h>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunEndLines.h"
#include "cli/TerminalProgress.h"
#include "cli/TerminalText.h"
#include "platform/ExchangeInterrupts.h"
#include "platform/ProgramFolder.h"
#include "shell/model/Session.h"

using namespace redere6;

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "redere6-cli: %s\n\n%s", TerminalSafe(error).c_str(), CliUsage().c_str());
        return 2;
    }
    if (options->Help) {
        std::fputs(CliUsage().c_str(), stdout);
        return 0;
    }

    CatchExchangeInterrupts();
    DiskFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    session.StartUp(options->AppFolder.empty() ? ProgramFolder() : options->AppFolder);
    session.Window().Options = options->Run;
    if (const OpenResult opened = session.Open(options->Target); !opened) {
        std::fprintf(stderr, "File error: cannot open %s\n", TerminalSafe(options->Target).c_str());
        std::printf("%s %s\n", opened.Caption().c_str(), opened.Message().c_str());
        return 1;
    }
    TerminalProgress progress(isatty(fileno(stderr)) != 0);
    const int status = session.Extract(progress);
    progress.Finish();

    // The window's dialogs are the window's: the command line tells the run's end in its own words.
    const WindowModel& window = session.Window();
    std::fputs(NoticeLines(window.Notices).c_str(), stderr);
    std::fputs(OutputFailureLines(window.Summary).c_str(), stderr);
    std::fputs(OutputCutLine(window.Summary).c_str(), stderr);
    if (status != 0) {
        std::fputs(ErrorLines(window.Summary).c_str(), stdout);
        return 1;
    }
    std::fputs(DoneLine(window.Summary, session.OutputFolder()).c_str(), stdout);
    return 0;
}
