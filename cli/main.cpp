#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/TerminalProgress.h"
#include "platform/ProgramFolder.h"
#include "shell/model/Session.h"

using namespace redere6;

namespace {

// Target text is in the target's code page; a terminal shows it as it comes.
void PrintText(std::FILE* out, const std::string& text) {
    for (char c : text)
        if (c != '\r') std::fputc(c, out);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseCliOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "redere6-cli: %s\n\n%s", error.c_str(), CliUsage().c_str());
        return 2;
    }
    if (options->Help) {
        std::fputs(CliUsage().c_str(), stdout);
        return 0;
    }

    DiskFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    session.StartUp(options->AppFolder.empty() ? ProgramFolder() : options->AppFolder);
    session.Window().Options = options->Run;
    if (!session.Open(options->Target)) {
        std::fprintf(stderr, "File error: cannot open %s\n", options->Target.c_str());
        return 1;
    }
    TerminalProgress progress(isatty(fileno(stderr)) != 0);
    const int status = session.Extract(progress);
    progress.Finish();

    const WindowModel& window = session.Window();
    if (status != 0) {
        std::printf("%s\n", window.Error.Caption.c_str());
        PrintText(stdout, window.Error.Text);
        std::printf("\n");
        return 1;
    }
    std::printf("%s\n", window.Done.Caption.c_str());
    PrintText(stdout, window.Done.Text);
    std::printf("Output folder: %s\n", session.OutputFolder().c_str());
    return 0;
}
