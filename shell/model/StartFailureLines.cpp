/*
 * Turns Qt's failure to start into the window's report lines. PlatformGivenBy tells whether the
 * -platform option or QT_QPA_PLATFORM chose the platform, and StartFailureLines uses that answer
 * to word a missing platform plugin. It adds Qt's line of available plugins from the fatal text.
 * ParseWindowArguments hands -platform on with one dash, so an exact match on "-platform" finds
 * it.
 */
#include "shell/model/StartFailureLines.h"

#include <algorithm>
#include <string_view>

namespace redere6 {

namespace {

constexpr std::string_view kNotFound = "Could not find the Qt platform plugin \"";
constexpr std::string_view kAvailable = "Available platform plugins are:";

// The line of the text that starts with the prefix, without its newline; empty when none does.
std::string LineStarting(const std::string& text, std::string_view prefix) {
    // Walks the text line by line. For a last line with no newline, find gives npos and min clamps
    // it to the size. start = end + 1 then passes the size and ends the loop.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (line.starts_with(prefix)) return std::string(line);
        start = end + 1;
    }
    return {};
}

}  // namespace

std::string PlatformGivenBy(const std::vector<std::string>& toolkitOptions, const char* platformVariable) {
    // Qt takes -platform over the variable.
    if (std::find(toolkitOptions.begin(), toolkitOptions.end(), "-platform") != toolkitOptions.end())
        return "-platform";
    // A null or empty variable counts as unset, which leaves the choice to Qt.
    if (platformVariable && *platformVariable) return "QT_QPA_PLATFORM";
    return {};
}

std::string StartFailureLines(const std::vector<std::string>& messages, const std::string& fatal,
                              const std::string& platformGivenBy) {
    for (const std::string& message : messages) {
        if (!message.starts_with(kNotFound)) continue;
        // Without a closing quote, find gives npos and substr keeps the rest of the message as the
        // name.
        const std::size_t nameEnd = message.find('"', kNotFound.size());
        const std::string name = message.substr(kNotFound.size(), nameEnd - kNotFound.size());
        std::string lines = platformGivenBy.empty()
                                ? "redere6: Qt does not have the platform " + name + " it chose for the window\n"
                                : "redere6: " + platformGivenBy + " names " + name + ", a platform Qt does not have\n";
        if (const std::string available = LineStarting(fatal, kAvailable); !available.empty())
            lines += available + "\n";
        return lines;
    }
    return "redere6: the window could not open its display; redere6-cli runs without one\n";
}

}  // namespace redere6
