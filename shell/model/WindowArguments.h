#pragma once

#include <optional>
#include <string>
#include <vector>

namespace redere6 {

// What the window's command line holds: `--app-folder DIR` (or `--app-folder=DIR`),
// `--library-deadline SECONDS`, `--help` (`-h`), `--version`, and the toolkit's own options, which
// are handed to it.
struct WindowArguments {
    std::optional<std::string> AppFolder;
    // --library-deadline SECONDS: how long a library program may take to answer.
    std::optional<int> LibraryDeadline;
    bool Help = false;
    bool Version = false;
    // -platform NAME or -display NAME: Qt is told where to show the window, whatever the
    // environment says.
    bool DisplayGiven = false;
    // The toolkit's options as Qt takes them, for its own parse after the program's name: one dash,
    // and a value as the next argument ("-platform=offscreen" is "-platform", "offscreen"), which
    // Qt would otherwise ignore or take for another option's value.
    std::vector<std::string> Toolkit;
    // Why the arguments are refused (an unknown one, a value missing); empty when not.
    std::string Error;
};

// Read before the toolkit starts, so that --help and a usage error need no display.
WindowArguments ParseWindowArguments(const std::vector<std::string>& args);

// The window's usage, for --help.
std::string WindowUsage();

// What --version prints: the program's name and version.
std::string WindowVersionLine();

// What a usage error prints on standard error: the error, the usage line and where the help is, as
// the command line says it.
std::string WindowUsageErrorLines(const std::string& error);

}  // namespace redere6
