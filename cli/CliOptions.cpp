/*
 * Turns the command-line arguments of redere6-cli into CliOptions and builds the help, version and
 * usage-error texts. ParseCliOptions walks the arguments with OptionArguments and matches each one
 * by name. Levels are checked by ParseLevel, flags refuse a value, and the code page, app folder
 * and library deadline go through helpers from other headers. The first failure sets `error` and
 * returns nullopt, so later arguments are never read. After the walk, it refuses --verbose
 * together with --offsets, and a missing target unless help or the version was asked for.
 */
#include "cli/CliOptions.h"

#include "cli/TerminalText.h"
#include "platform/CodePage.h"
#include "platform/Version.h"
#include "shell/model/AppFolderChoice.h"
#include "shell/model/OptionArguments.h"

namespace redere6 {

namespace {

// Accepts exactly one digit from 0 to `highest`. With highest 3, "3" gives 3, while "4", "03", ""
// and "-1" all return false and leave `value` unchanged.
bool ParseLevel(const std::string& text, int highest, int& value) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '0' + highest) return false;
    value = text[0] - '0';
    return true;
}

// Shared by CliUsage and UsageErrorLines, so the help text and a usage error show the same line.
constexpr const char* kUsageLine = "Usage: redere6-cli [options] [--] TARGET\n";

}  // namespace

// Starts from a std::string so that each + joins strings, not character pointers. The help for the
// app folder, the library deadline and option values comes from constants in other headers.
std::string CliUsage() {
    return std::string(kUsageLine) +
           "Analyses a program compiled by Visual Basic 6 and writes its rebuilt project,\n"
           "report and script into APP_FOLDER/Extract/<target name>/.\n"
           "\n"
           "TARGET is a program (.exe) compiled by Visual Basic 6, to P-code or native code;\n"
           "the code of a native program is not rebuilt. Other files end with a numbered\n"
           "error: a file that is no Windows program #201, #202 or #203; a program without\n"
           "the VB6 run time (VB5, .NET, C ...) #206 as a rule; a VB6 DLL or OCX, or a file\n"
           "whose name does not end in .exe, #204 or #236.\n"
           "\n"
           "Options:\n"
           "  --object-details N  P-code in Object Details and the report: 0 none (default),\n"
           "                      1 each instruction's bytes and mnemonic, 2 with its\n"
           "                      description, 3 as 2 with a blank line after each\n"
           "                      lead-byte instruction\n"
           "  --composite N       P-code in the rebuilt source files: 0 none (default);\n"
           "                      1, 2 and 3 walk every procedure without adding a line to\n"
           "                      the source files, as the window's hidden options do; 4\n"
           "                      adds one comment line per instruction: its label and datum\n"
           "  --idc N             IDC script: 0 none (default), 1 or 2 write <name>.idc with\n"
           "                      every procedure walked and each instruction marked, alone\n"
           "                      or with other options (2 adds each instruction's offset\n"
           "                      and description lines)\n"
           "  --offsets           show data offsets in Object Details\n"
           "  --verbose           list every property of each form and control in Object\n"
           "                      Details, defaults included; not with --offsets\n"
           "  --codepage N        the target's Windows code page, such as 1251 or 936\n"
           "                      (default: REDERE6_CODEPAGE, else chosen from the\n"
           "                      target's language and texts)\n" +
           kAppFolderOptionHelp + kLibraryDeadlineOptionHelp +
           "  -h, --help          this text\n"
           "  --version           the version\n"
           "  --                  ends the options: a TARGET that starts with - follows\n"
           "\n" +
           kOptionValueHelp +
           "\n"
           "Environment:\n"
           "  REDERE6_APP_FOLDER  the app folder when --app-folder is not given\n"
           "  XDG_DATA_HOME, HOME the user's data folder, XDG_DATA_HOME/redere6 (when an\n"
           "                      absolute path) or HOME/.local/share/redere6\n"
           "  REDERE6_CODEPAGE    the target's code page when --codepage is not given\n"
           "  TMPDIR              where library programs work (default: /tmp)\n"
           "  SOURCE_DATE_EPOCH   the day the script's header is dated with (default: today)\n"
           "\n"
           "After Done it prints one line: the objects by kind, the files written and the\n"
           "output folder. A numbered error goes to standard error: its number and\n"
           "message, and what was refused and why.\n"
           "Exit status: 0 when the extraction is done, 1 with a numbered error, 2 on a\n"
           "usage error. INT (Ctrl-C), TERM and HUP stop the run as the window's Abort\n"
           "does, and it then ends by that signal: a shell shows 128 + its number (130\n"
           "after Ctrl-C). A stop that came once the output was published changes nothing.\n";
}

std::string CliVersionLine() { return std::string("redere6-cli ") + kVersionText + "\n"; }

// The error text goes through TerminalSafe before it is printed. It is followed by the usage line
// and a pointer to --help.
std::string UsageErrorLines(const std::string& error) {
    return "redere6-cli: " + TerminalSafe(error) + "\n" + kUsageLine +
           "Try 'redere6-cli --help' for more information.\n";
}

// Returns the options, or nullopt with `error` set, either here or by the OptionArguments calls
// that take `error`. When an option is repeated, its last value wins.
std::optional<CliOptions> ParseCliOptions(const std::vector<std::string>& args, std::string& error) {
    CliOptions options;
    // Set by "--": every later argument, even one starting with '-', is taken as the target.
    bool optionsEnded = false;
    OptionArguments walk(args);
    while (walk.Next()) {
        const std::string& arg = walk.Whole();
        // Options are matched by Name(), but the whole argument is what becomes the target and
        // what an unknown option is reported as.
        const std::string& name = walk.Name();
        // walk.Value sets `error` itself when the value is missing. A value that is not one
        // allowed digit gets a message naming the option and its range, such as "--idc takes 0 to
        // 2".
        auto level = [&](int highest, int& into) {
            const auto text = walk.Value(error);
            if (!text) return false;
            if (!ParseLevel(*text, highest, into)) {
                error = name + " takes 0 to " + std::to_string(highest);
                return false;
            }
            return true;
        };
        // NoValue fails, with `error` set, when the flag is given a value. Giving the same flag
        // twice just sets it to true again.
        auto flag = [&](bool& into) {
            if (!walk.NoValue(error)) return false;
            into = true;
            return true;
        };
        // An empty argument, one not starting with '-', a lone "-", or anything after "--" is a
        // target. A second target ends the parse.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!options.Target.empty()) {
                error = "only one target can be analysed";
                return std::nullopt;
            }
            options.Target = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (name == "--help" || name == "-h") {
            if (!flag(options.Help)) return std::nullopt;
        } else if (name == "--version") {
            if (!flag(options.Version)) return std::nullopt;
        } else if (name == "--object-details") {
            if (!level(3, options.Run.ObjectDetailsOption)) return std::nullopt;
        } else if (name == "--composite") {
            if (!level(4, options.Run.CompositeOption)) return std::nullopt;
        } else if (name == "--idc") {
            if (!level(2, options.Run.IDCOption)) return std::nullopt;
        } else if (name == "--offsets") {
            if (!flag(options.Run.ShowOffsets)) return std::nullopt;
        } else if (name == "--verbose") {
            if (!flag(options.Run.Verbose)) return std::nullopt;
        } else if (name == "--codepage") {
            const auto text = walk.Value(error);
            if (!text) return std::nullopt;
            // A code page that ParseGivenCodePage refuses comes back as 0, and GivenCodePageRule
            // words the message.
            options.Run.CodePage = ParseGivenCodePage(*text);
            if (options.Run.CodePage == 0) {
                error = GivenCodePageRule(name, *text);
                return std::nullopt;
            }
        } else if (name == "--app-folder") {
            // Judged with the variable and the defaults, by the choice both front ends make.
            options.AppFolder = walk.Value(error);
            if (!options.AppFolder) return std::nullopt;
        } else if (name == kLibraryDeadlineOption) {
            const auto text = walk.Value(error);
            if (!text) return std::nullopt;
            const std::optional<int> seconds = ParseLibraryDeadline(*text);
            if (!seconds) {
                // The message is the fixed rule text, whatever was given.
                error = kLibraryDeadlineRule;
                return std::nullopt;
            }
            options.Run.LibraryDeadlineSeconds = *seconds;
        } else {
            // Any other argument starting with '-', such as "-x", is refused by its whole text.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // The listing comes at each object's end, after the offset lines of what was read, and would
    // give every property the end's offset. The window lets only one of them be chosen.
    if (options.Run.Verbose && options.Run.ShowOffsets) {
        error = "--verbose cannot be used with --offsets: the listing at each object's end has no offsets";
        return std::nullopt;
    }
    // --help or --version alone needs no target, so "--help" by itself returns options with an
    // empty Target.
    if (!options.Help && !options.Version && options.Target.empty()) {
        error = "no target given";
        return std::nullopt;
    }
    return options;
}

}  // namespace redere6
