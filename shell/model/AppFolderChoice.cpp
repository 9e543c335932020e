#include "shell/model/AppFolderChoice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/ProgramFolder.h"

namespace redere6 {

namespace {

constexpr const char* kVariable = "REDERE6_APP_FOLDER";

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

// A folder given by the user, or why it is refused, in words that name where it came from. A path
// that does not exist yet is made by the first run.
AppFolderChoice Given(const std::string& folder, const std::string& source) {
    if (folder.empty()) return {{}, {}, source + " needs a folder, not an empty value"};
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        return {{}, {}, source + " names " + folder + ", which is not a folder"};
    return {folder, {}, {}};
}

}  // namespace

AppFolderChoice ChooseAppFolder(const AppFolderSources& sources) {
    if (sources.Option) return Given(*sources.Option, "--app-folder");
    if (sources.Environment) return Given(*sources.Environment, kVariable);
    if (sources.ProgramFolderWritable) return {sources.ProgramFolder, {}, {}};
    const std::string userFolder = UserDataFolder(sources);
    if (userFolder.empty()) return {sources.ProgramFolder, {}, {}};
    return {userFolder,
            "Library/ and Extract/ are kept in " + userFolder + ", since the program's folder " +
                sources.ProgramFolder + " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).",
            {}};
}

AppFolderSources ProcessAppFolderSources(std::optional<std::string> option) {
    AppFolderSources sources;
    sources.Option = std::move(option);
    sources.Environment = Variable(kVariable);
    sources.ProgramFolder = ProgramFolder();
    // Library/ and Extract/ are made in it at start-up.
    sources.ProgramFolderWritable = ::access(sources.ProgramFolder.c_str(), W_OK | X_OK) == 0;
    sources.XdgDataHome = Variable("XDG_DATA_HOME");
    sources.Home = Variable("HOME");
    return sources;
}

}  // namespace redere6
