#pragma once

#include <string>

namespace redere6 {

// What the store could not do, on which path, and the system's reason: "cannot create PATH: Permission
// denied" tells the user where the output failed and why.
struct StoreFailure {
    std::string Verb;  // "create", "open", "lock", "remove", "write" or "publish"
    std::string Path;
    std::string Reason;

    bool operator==(const StoreFailure&) const = default;
};

// "cannot <verb> <path>: <reason>".
std::string StoreFailureText(const StoreFailure& failure);

// The system's text for an error number ("Permission denied").
std::string SystemReason(int error);

}  // namespace redere6
