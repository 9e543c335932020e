/*
 * Reads the window's command line before any toolkit starts. The window's own options set fields
 * of WindowArguments. Qt's options from kToolkitOptions are rewritten to one dash, with any value
 * as the following entry, and anything else is refused. The first refusal stops the parse and
 * leaves its text in Error. WindowUsageErrorLines, WindowUsage and WindowVersionLine give the
 * texts printed for an error, for --help and for --version.
 */
#include "shell/model/WindowArguments.h"

#include <string_view>

#include "platform/Version.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/OptionArguments.h"

namespace redere6 {

namespace {

// Qt 6's own options, which QGuiApplication, QApplication and the X11 platform take out of the
// arguments, with one dash or two; a value only as the next argument but for -style and
// -stylesheet, so each is handed on in that form.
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
    {"visual", true},          {"session", true},
    {"style", true},           {"stylesheet", true},
    {"reverse", false},        {"widgetcount", false},
    {"nograb", false},         {"dograb", false},
    {"sync", false},
};

// One or two dashes are stripped before the name is matched, so "--style" and "-style" both find
// the style row. An argument with no dash gives null and is later refused as unexpected.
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

constexpr const char* kUsageLine = "Usage: redere6 [--app-folder DIR] [--library-deadline SECONDS]\n";

}  // namespace

WindowArguments ParseWindowArguments(const std::vector<std::string>& args) {
    WindowArguments parsed;
    OptionArguments walk(args);
    // The loop stops at the first error, so Error holds only the first refusal and later arguments
    // go unread.
    while (parsed.Error.empty() && walk.Next()) {
        const std::string& name = walk.Name();
        if (name == "--help" || name == "-h") {
            if (walk.NoValue(parsed.Error)) parsed.Help = true;
        } else if (name == "--version") {
            if (walk.NoValue(parsed.Error)) parsed.Version = true;
        } else if (name == "--app-folder") {
            if (auto value = walk.Value(parsed.Error)) parsed.AppFolder = std::move(value);
        } else if (name == kLibraryDeadlineOption) {
            if (auto value = walk.Value(parsed.Error)) {
                // A value that ParseLibraryDeadline refuses leaves the optional empty, and Error
                // becomes the rule's text.
                parsed.LibraryDeadline = ParseLibraryDeadline(*value);
                if (!parsed.LibraryDeadline) parsed.Error = kLibraryDeadlineRule;
            }
        } else if (const ToolkitOption* toolkit = ToolkitOptionNamed(name)) {
            // Qt gets the one-dash form whatever was typed: "--display" becomes "-display".
            const std::string option = "-" + std::string(toolkit->Name);
            if (!toolkit->TakesValue) {
                if (walk.NoValue(parsed.Error)) parsed.Toolkit.push_back(option);
            } else if (auto value = walk.Value(parsed.Error)) {
                // Where to show the window: an empty one would be taken for none.
                const bool place = toolkit->Name == "platform" || toolkit->Name == "display";
                // Only -platform and -display refuse an empty value; an empty -title or -style is
                // handed on as given.
                if (place && value->empty()) {
                    parsed.Error = name + " needs a value";
                } else {
                    // Name and value go in as two entries, so a value given after "=" still
                    // reaches Qt as the next argument.
                    parsed.Toolkit.insert(parsed.Toolkit.end(), {option, std::move(*value)});
                    // Once either -platform or -display is seen, DisplayGiven stays true for the
                    // rest of the parse.
                    parsed.DisplayGiven = parsed.DisplayGiven || place;
                }
            }
        } else {
            // A leading dash picks "unknown option" and any other argument picks "unexpected
            // argument"; walk.Whole() supplies the argument's text.
            parsed.Error = (name.starts_with('-') ? "unknown option " : "unexpected argument ") + walk.Whole();
        }
    }
    return parsed;
}

// Starts with kUsageLine, the same line a usage error prints. It then splices in the help texts of
// --app-folder, --library-deadline and option values from their shared constants.
std::string WindowUsage() {
    return std::string(kUsageLine) +
           "Opens the window of REDERE6; redere6-cli analyses a program without one.\n"
           "\n"
           "Options:\n" +
           kAppFolderOptionHelp + kLibraryDeadlineOptionHelp +
           "  -h, --help          this text\n"
           "  --version           the version\n"
           "\n" +
           kOptionValueHelp +
           "Qt's own options (-platform NAME, -style NAME ...) are passed to Qt, their value\n"
           "after \"=\" too. The window needs a display: DISPLAY or WAYLAND_DISPLAY, or\n"
           "QT_QPA_PLATFORM=offscreen (or -platform offscreen).\n"
           "\n"
           "Environment:\n"
           "  REDERE6_APP_FOLDER  the app folder when --app-folder is not given\n"
           "  XDG_DATA_HOME, HOME the user's data folder, XDG_DATA_HOME/redere6 (when an\n"
           "                      absolute path) or HOME/.local/share/redere6\n"
           "  REDERE6_CODEPAGE    the target's Windows code page, such as 1251 or 936, as\n"
           "                      redere6-cli's --codepage (default: chosen from the target)\n"
           "  REDERE6_ACCESS_CODE the access code of the hidden mode (default: QUORM)\n"
           "  TMPDIR              where library programs work (default: /tmp)\n"
           "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
           "                      where the window is shown\n"
           "\n"
           "Exit status: 0 after File > Exit, 1 when the window cannot be shown (no display,\n"
           "or one Qt cannot open), 2 on a usage error. INT (Ctrl-C), TERM and HUP end it\n"
           "at once, by that signal: a shell shows 128 + its number (130 after Ctrl-C).\n";
}

std::string WindowVersionLine() { return std::string("redere6 ") + kVersionText + "\n"; }

// Built from kUsageLine, so a usage error and --help show the same usage line; "redere6: " leads
// the error.
std::string WindowUsageErrorLines(const std::string& error) {
    return "redere6: " + error + "\n" + kUsageLine + "Try 'redere6 --help' for more information.\n";
}

}  // namespace redere6
