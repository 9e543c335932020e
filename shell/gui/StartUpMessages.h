#pragma once

namespace redere6 {

// Holds Qt's messages while the toolkit starts. A start that succeeds hands them on to the handler
// that was in place; a start that fails (Qt's fatal message: no display it could open, no platform
// plugin it could load) prints only the window's own line and ends with status 1, since Qt's lines
// (a refused connection, a plugin it could not load, advice to reinstall) would bury it.
class StartUpMessages {
public:
    // failureLine: what the window says when the start fails, ended by its newline; it must outlive
    // the hold.
    explicit StartUpMessages(const char* failureLine);
    // Hands on what is still held.
    ~StartUpMessages();
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

    // The start succeeded: the handler that was in place again, and what was held handed to it.
    void PassOn();
};

}  // namespace redere6
