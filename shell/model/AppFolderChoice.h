#pragma once

#include <optional>
#include <string>
#include <vector>

namespace redere6 {

// What the window's command line holds: `--app-folder DIR` (or `--app-folder=DIR`), `--help`.
struct WindowArguments {
    std::optional<std::string> AppFolder;
    bool Help = false;
    // Why the arguments are refused (an unknown one, an app folder missing or empty); empty when not.
    std::string Error;
};

WindowArguments ParseWindowArguments(const std::vector<std::string>& args);

// The window's usage, for --help and after a refused argument.
std::string WindowUsage();

// Where the folder that holds Library/ and Extract/ may come from, first to last.
struct AppFolderSources {
    std::optional<std::string> Option;       // --app-folder DIR
    std::optional<std::string> Environment;  // REDERE6_APP_FOLDER; unset or empty: none
    std::string ProgramFolder;
    bool ProgramFolderWritable = true;
    std::optional<std::string> XdgDataHome;  // used only when absolute
    std::optional<std::string> Home;
};

struct AppFolderChoice {
    std::string Folder;
    // Told once at start-up when the user's data folder stands in for the program's own; empty
    // when the folder is the one asked for or the program's.
    std::string Notice;
};

// The option's folder, else the variable's, else the program's folder when this user may write it,
// else the user's data folder by the XDG rule ($XDG_DATA_HOME/redere6, else
// $HOME/.local/share/redere6), which the notice names; the program's folder again when there is no
// home to go to.
AppFolderChoice ChooseAppFolder(const AppFolderSources& sources);

// The sources as this process has them: the option given, the environment, the program's folder
// and whether this user may make folders in it.
AppFolderSources ProcessAppFolderSources(std::optional<std::string> option);

}  // namespace redere6
