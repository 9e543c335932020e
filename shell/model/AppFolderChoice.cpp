/*
 * Picks the folder that holds Library/ and Extract/. ProcessAppFolderSources reads the option,
 * REDERE6_APP_FOLDER, the program's folder and whether it can be written, XDG_DATA_HOME and HOME
 * into one AppFolderSources. ChooseAppFolder then takes the first source that applies: the option,
 * the variable, a writable program folder, the user's data folder, and last the program's folder
 * with a notice. The Source it returns is what UnwritableFolderHint and AnotherAppFolderRemedy
 * switch on to name the setting the user would change.
 */
#include "shell/model/AppFolderChoice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/ProgramFolder.h"
#include "shell/model/FolderPath.h"

namespace redere6 {

namespace {

constexpr const char* kVariable = "REDERE6_APP_FOLDER";
constexpr const char* kOtherChoices = " (--app-folder DIR or REDERE6_APP_FOLDER chooses another).";

// Keeps unset (nullopt) apart from set but empty (an empty string), which Given refuses and
// Unusable words differently.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// The user's data folder of this program by the XDG rule; empty without a home.
std::string UserDataFolder(const AppFolderSources& sources) {
    // A relative or empty XDG_DATA_HOME is skipped and HOME tried instead; XDG_DATA_HOME "/x//"
    // gives "/x///redere6", made "/x/redere6".
    if (sources.XdgDataHome && sources.XdgDataHome->starts_with('/'))
        return SingleSlashed(*sources.XdgDataHome + "/redere6");
    // With HOME "/" this gives "/.local/share/redere6", with no doubled slash.
    if (sources.Home && !sources.Home->empty()) return SingleSlashed(*sources.Home + "/.local/share/redere6");
    return {};
}

// Why a variable gives no home: "HOME is not set".
std::string Unusable(const char* name, const std::optional<std::string>& value) {
    // Only reached when the value gave no folder, so HOME here is unset or empty, and "not an
    // absolute path" can come only from XDG_DATA_HOME.
    const std::string variable = name;
    if (!value) return variable + " is not set";
    if (value->empty()) return variable + " is empty";
    return variable + " is not an absolute path";
}

// A folder given by the user, or why it is refused, in words that name where it came from. A path
// that does not exist yet is made by the first run.
AppFolderChoice Given(const std::string& folder, const std::string& source, AppFolderSource from) {
    if (folder.empty()) return {{}, {}, source + " needs a folder, not an empty value", from};
    // A failing stat, such as for a path that does not exist yet, falls through to acceptance;
    // only something that exists and is not a directory is refused.
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
        return {{}, {}, source + " names " + folder + ", which is not a folder", from};
    return {folder, {}, {}, from};
}

}  // namespace

// An option that is present wins even when it is empty, and is then refused rather than skipped;
// the same holds for a set but empty variable.
AppFolderChoice ChooseAppFolder(const AppFolderSources& sources) {
    if (sources.Option) return Given(*sources.Option, "--app-folder", AppFolderSource::Option);
    if (sources.Environment) return Given(*sources.Environment, kVariable, AppFolderSource::Variable);
    if (sources.ProgramFolderWritable) return {sources.ProgramFolder, {}, {}, AppFolderSource::ProgramFolder};
    const std::string userFolder = UserDataFolder(sources);
    // Neither variable gave a home, for example with HOME unset and XDG_DATA_HOME "data": "...
    // since HOME is not set and XDG_DATA_HOME is not an absolute path, ...".
    if (userFolder.empty())
        return {sources.ProgramFolder,
                "There is no data folder of yours to keep Library/ and Extract/ in, since " +
                    Unusable("HOME", sources.Home) + " and " + Unusable("XDG_DATA_HOME", sources.XdgDataHome) +
                    ", and the program's folder " + sources.ProgramFolder + " cannot be written" + kOtherChoices,
                {},
                AppFolderSource::ProgramFolderWithoutHome};
    return {userFolder,
            "Library/ and Extract/ are kept in " + userFolder + ", since the program's folder " +
                sources.ProgramFolder + " cannot be written" + kOtherChoices,
            {},
            AppFolderSource::UserDataFolder};
}

// ProgramFolder and UserDataFolder share the final hint; ProgramFolderWithoutHome reuses the
// remedy text so that it names HOME.
std::string UnwritableFolderHint(AppFolderSource source) {
    switch (source) {
        case AppFolderSource::Option: return "--app-folder names a folder you cannot write: choose one you can write";
        case AppFolderSource::Variable:
            return std::string(kVariable) +
                   " names a folder you cannot write: set it to one you can write, or pass --app-folder DIR";
        case AppFolderSource::ProgramFolderWithoutHome: return AnotherAppFolderRemedy(source);
        case AppFolderSource::ProgramFolder:
        case AppFolderSource::UserDataFolder: break;
    }
    return "pass --app-folder DIR to keep Library/ and Extract/ in a folder you can write";
}

std::string AnotherAppFolderRemedy(AppFolderSource source) {
    switch (source) {
        case AppFolderSource::Option: return "choose another app folder (pass another --app-folder DIR)";
        case AppFolderSource::Variable:
            return std::string("choose another app folder (set ") + kVariable +
                   " to another, or pass --app-folder DIR)";
        case AppFolderSource::ProgramFolderWithoutHome:
            return "choose another app folder (set HOME, or pass --app-folder DIR)";
        case AppFolderSource::ProgramFolder:
        case AppFolderSource::UserDataFolder: break;
    }
    return "choose another app folder (pass --app-folder DIR)";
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
