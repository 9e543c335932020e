#include "shell/model/AppFolderChoice.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/ProgramFolder.h"

namespace redere6 {

namespace {

constexpr std::string_view kAppFolderOption = "--app-folder";

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The user's data folder of this program by the XDG rule; empty without a home.
std::string UserDataFolder(const AppFolderSources& sources) {
    if (sources.XdgDataHome && sources.XdgDataHome->starts_with('/'))
        return WithoutTrailingSlashes(*sources.XdgDataHome) + "/redere6";
    if (sources.Home && !sources.Home->empty()) return WithoutTrailingSlashes(*sources.Home) + "/.local/share/redere6";
    return {};
}

}  // namespace

WindowArguments ParseWindowArguments(const std::vector<std::string>& args) {
    WindowArguments parsed;
    for (std::size_t i = 0; i < args.size() && parsed.Error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.Help = true;
        } else if (arg == kAppFolderOption) {
            if (i + 1 == args.size())
                parsed.Error = "--app-folder needs a value";
            else
                parsed.AppFolder = args[++i];
        } else if (arg.starts_with(std::string(kAppFolderOption) + "=")) {
            parsed.AppFolder = arg.substr(kAppFolderOption.size() + 1);
        } else {
            parsed.Error = (arg.starts_with('-') ? "unknown option " : "unexpected argument ") + arg;
        }
        // An empty name would quietly mean the program's folder.
        if (parsed.Error.empty() && parsed.AppFolder && parsed.AppFolder->empty())
            parsed.Error = "--app-folder needs a folder, and an empty name is none";
    }
    return parsed;
}

std::string WindowUsage() {
    return "Usage: redere6 [--app-folder DIR]\n"
           "  --app-folder DIR    folder holding Library/ and Extract/ (default: REDERE6_APP_FOLDER,\n"
           "                      else the program's folder, else the user's data folder when\n"
           "                      the program's folder cannot be written)\n";
}

AppFolderChoice ChooseAppFolder(const AppFolderSources& sources) {
    if (sources.Option) return {*sources.Option, {}};
    if (sources.Environment && !sources.Environment->empty()) return {*sources.Environment, {}};
    if (sources.ProgramFolderWritable) return {sources.ProgramFolder, {}};
    const std::string userFolder = UserDataFolder(sources);
    if (userFolder.empty()) return {sources.ProgramFolder, {}};
    return {userFolder, "Library/ and Extract/ are kept in " + userFolder + ", since the program's folder " +
                            sources.ProgramFolder +
                            " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another)."};
}

AppFolderSources ProcessAppFolderSources(std::optional<std::string> option) {
    AppFolderSources sources;
    sources.Option = std::move(option);
    sources.Environment = Variable("REDERE6_APP_FOLDER");
    sources.ProgramFolder = ProgramFolder();
    // Library/ and Extract/ are made in it at start-up.
    sources.ProgramFolderWritable = ::access(sources.ProgramFolder.c_str(), W_OK | X_OK) == 0;
    sources.XdgDataHome = Variable("XDG_DATA_HOME");
    sources.Home = Variable("HOME");
    return sources;
}

}  // namespace redere6
