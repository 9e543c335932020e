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

struct AppFolderChoice {
    std::string Folder;
    // Told at start-up when the user's data folder stands in for the program's own; empty when the
    // folder is the one asked for or the program's.
    std::string Notice;
    // A usage error that names where the refused value came from (an empty value, a file); the
    // folder is empty then.
    std::string Error;
};

// The option's folder, else the variable's, else the program's folder when this user may write it,
// else the user's data folder by the XDG rule ($XDG_DATA_HOME/redere6, else
// $HOME/.local/share/redere6), which the notice names; the program's folder again when there is no
// home to go to. A value given that is empty or names something other than a folder is refused:
// it would quietly mean the program's folder, or fail only once a run writes.
AppFolderChoice ChooseAppFolder(const AppFolderSources& sources);

// The sources as this process has them: the option given, the environment, the program's folder
// and whether this user may make folders in it.
AppFolderSources ProcessAppFolderSources(std::optional<std::string> option);

}  // namespace redere6
