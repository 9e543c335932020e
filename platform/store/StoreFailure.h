#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/SystemReason.h"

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

// What stands of a publishing cut short, after the failure's reason: "3 of the 10 new files are in
// place; the next run of this target moves the rest"; with none in place over an earlier output,
// "0 of the 10 new files are in place; the previous output stands; ...".
std::string InPlaceText(std::size_t inPlace, std::size_t files, bool earlierOutput);

// What stands where the store wants a regular file or a folder of its own, when it is none.
enum class InTheWay { Folder, Link, OtherFile };

// What a status's mode says stands there: a folder, a link, or another file that is no regular one.
InTheWay InTheWayOf(mode_t mode);

// The reason a refusal gives for it: "a folder stands in its place", "a link stands in its place",
// "a file that is no regular file stands in its place".
std::string InItsPlace(InTheWay what);

}  // namespace redere6
