#pragma once

#include <string>

namespace redere6 {

// What the store could not do, on which path, and the system's reason: "cannot create PATH: Permission
// denied" tells the user where the output failed and why.
struct StoreFailure {
    std::string Verb;  // "create", "open", "lock", "read", "remove", "write" or "publish"
    std::string Path;
    std::string Reason;
    int Error = 0;  // the system's error number the reason tells, 0 when the reason is not one

    bool operator==(const StoreFailure&) const = default;
};

// A failure whose reason is the system's error number.
StoreFailure SystemFailure(std::string verb, std::string path, int error);

// "cannot <verb> <path>: <reason>".
std::string StoreFailureText(const StoreFailure& failure);

// Whether the failure says that the user may not write there (EACCES, EPERM, EROFS), so that a
// folder of the user's own would help; a full disk or a name in the way would not.
bool UserMayNotWrite(const StoreFailure& failure);

// The system's text for an error number ("Permission denied").
std::string SystemReason(int error);

}  // namespace redere6
