#pragma once

#include <functional>
#include <string>
#include <vector>

namespace redere6 {

// Holds Qt's messages while the toolkit starts. A start that succeeds hands them on to the handler
// that was in place; a start that fails (Qt's fatal message: no display it could open, no platform
// plugin it could load) prints only the window's own lines and ends with status 1, since Qt's lines
// (a refused connection, a plugin it could not load, advice to reinstall) would bury them.
class StartUpMessages {
public:
    // What the window says when the start fails, from the texts of the messages held and of the
    // fatal one (UTF-8); each line ended by its newline.
    using FailureLines = std::function<std::string(const std::vector<std::string>& held, const std::string& fatal)>;

    explicit StartUpMessages(FailureLines failureLines);
    // Hands on what is still held.
    ~StartUpMessages();
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

    // The start succeeded: the handler that was in place again, and what was held handed to it.
    void PassOn();
};

}  // namespace redere6
