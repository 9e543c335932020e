#include "shell/model/WindowArguments.h"

#include <string_view>

#include "shell/model/AppFolderChoice.h"
#include "shell/model/OptionArguments.h"

namespace redere6 {

namespace {

// Qt's own options, which QApplication takes out of the arguments: with one dash or two.
struct ToolkitOption {
    std::string_view Name;
    bool TakesValue;
};

constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"geometry", true},
    {"title", true},           {"icon", true},
    {"display", true},         {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

const ToolkitOption* ToolkitOptionNamed(std::string_view name) {
    if (name.starts_with("--"))
        name.remove_prefix(2);
    else if (name.starts_with('-'))
        name.remove_prefix(1);
    else
        return nullptr;
    for (const ToolkitOption& option : kToolkitOptions)
        if (option.Name == name) return &option;
    return nullptr;
}

constexpr const char* kUsageLine = "Usage: redere6 [--app-folder DIR]\n";

}  // namespace

WindowArguments ParseWindowArguments(const std::vector<std::string>& args) {
    WindowArguments parsed;
    OptionArguments walk(args);
    while (parsed.Error.empty() && walk.Next()) {
        const std::string& name = walk.Name();
        if (name == "--help" || name == "-h") {
            if (walk.NoValue(parsed.Error)) parsed.Help = true;
        } else if (name == "--app-folder") {
            if (auto value = walk.Value(parsed.Error)) parsed.AppFolder = std::move(value);
        } else if (const ToolkitOption* toolkit = ToolkitOptionNamed(name)) {
            if (toolkit->TakesValue) walk.Value(parsed.Error);
            if (toolkit->Name == "platform" || toolkit->Name == "display") parsed.DisplayGiven = true;
        } else {
            parsed.Error = (name.starts_with('-') ? "unknown option " : "unexpected argument ") + walk.Whole();
        }
    }
    return parsed;
}

std::string WindowUsage() {
    return std::string(kUsageLine) +
           "Opens the window of REDERE6; redere6-cli analyses a program without one.\n"
           "\n"
           "Options:\n" +
           kAppFolderOptionHelp +
           "  --help              this text\n"
           "\n" +
           kOptionValueHelp +
           "Qt's own options (-platform NAME, -style NAME ...) are passed to Qt. The window\n"
           "needs a display: DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen.\n";
}

std::string WindowUsageErrorLines(const std::string& error) {
    return "redere6: " + error + "\n" + kUsageLine + "Try 'redere6 --help' for more information.\n";
}

}  // namespace redere6
