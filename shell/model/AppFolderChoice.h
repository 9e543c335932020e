#pragma once

#include <optional>
#include <string>

namespace redere6 {

// The --app-folder line of each front end's usage.
inline constexpr const char* kAppFolderOptionHelp =
    "  --app-folder DIR    folder holding Library/ and Extract/ (default:\n"
    "                      REDERE6_APP_FOLDER, else the program's own folder, else\n"
    "                      the user's data folder when the program's folder cannot\n"
    "                      be written)\n";

// Where the folder that holds Library/ and Extract/ may come from, first to last.
struct AppFolderSources {
    std::optional<std::string> Option;       // --app-folder DIR
    std::optional<std::string> Environment;  // REDERE6_APP_FOLDER, when set (empty too)
    std::string ProgramFolder;
    bool ProgramFolderWritable = true;
    std::optional<std::string> XdgDataHome;  // used only when absolute
    std::optional<std::string> Home;
};

// Which of the sources gave the folder: what the user would change to have another. The program's
// folder without a home is the one kept where the user's data folder was wanted, for want of HOME.
enum class AppFolderSource { Option, Variable, ProgramFolder, ProgramFolderWithoutHome, UserDataFolder };

struct AppFolderChoice {
    std::string Folder;
    // Told at start-up when the program's own folder cannot be written: the user's data folder that
    // stands in for it, or why there is none. Empty when the folder is the one asked for or the
    // program's.
    std::string Notice;
    // A usage error that names where the refused value came from (an empty value, a file); the
    // folder is empty then.
    std::string Error;
    AppFolderSource Source = AppFolderSource::ProgramFolder;
};

// The option's folder, else the variable's, else the program's folder when this user may write it,
// else the user's data folder by the XDG rule ($XDG_DATA_HOME/redere6, else
// $HOME/.local/share/redere6), which the notice names; the program's folder again when there is no
// home to go to, which the notice says. A value given that is empty or names something other than a
// folder is refused: it would quietly mean the program's folder, or fail only once a run writes.
// The folder is named with single slashes and no trailing one.
AppFolderChoice ChooseAppFolder(const AppFolderSources& sources);

// What the user can change when the app folder or a folder in it cannot be written, by where the
// folder came from: the option they gave, the variable they set, else the option that chooses one
// (and HOME, where its want kept the program's folder).
std::string UnwritableFolderHint(AppFolderSource source);

// How the user chooses another app folder, by where this one came from: "choose another app folder
// (set HOME, or pass --app-folder DIR)" where the want of HOME kept the program's folder; the
// variable or the option otherwise.
std::string AnotherAppFolderRemedy(AppFolderSource source);

// The sources as this process has them: the option given, the environment, the program's folder
// and whether this user may make folders in it.
AppFolderSources ProcessAppFolderSources(std::optional<std::string> option);

}  // namespace redere6
