/*
 * Builds store failures from system error numbers and turns them and related outcomes into the
 * text the user is shown. Every function here is a pure mapping from its inputs.
 */
#include "platform/store/StoreFailure.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

namespace redere6 {

StoreFailure SystemFailure(std::string verb, std::string path, int error) {
    return StoreFailure{std::move(verb), std::move(path), SystemReason(error), error};
}

std::string StoreFailureText(const StoreFailure& failure) {
    return "cannot " + failure.Verb + " " + failure.Path + ": " + failure.Reason;
}

// The middle clause appears only when nothing is in place over earlier output. So (3, 10, true)
// still reads "3 of the 10 new files are in place; the next run of this target moves the rest".
std::string InPlaceText(std::size_t inPlace, std::size_t files, bool earlierOutput) {
    return std::to_string(inPlace) + " of the " + std::to_string(files) + " new files are in place" +
           (inPlace == 0 && earlierOutput ? "; the previous output stands" : "") +
           "; the next run of this target moves the rest";
}

// Every other error gives false, a full disk (ENOSPC) among them.
bool UserMayNotWrite(const StoreFailure& failure) {
    return failure.Error == EACCES || failure.Error == EPERM || failure.Error == EROFS;
}

// Any mode other than a folder or a link yields OtherFile, including a regular file's.
InTheWay InTheWayOf(mode_t mode) {
    if (S_ISDIR(mode)) return InTheWay::Folder;
    if (S_ISLNK(mode)) return InTheWay::Link;
    return InTheWay::OtherFile;
}

std::string InItsPlace(InTheWay what) {
    switch (what) {
        case InTheWay::Folder: return "a folder stands in its place";
        case InTheWay::Link: return "a link stands in its place";
        // No default case is needed: OtherFile, and any value outside the enum, falls through to
        // the text after the switch.
        case InTheWay::OtherFile: break;
    }
    return "a file that is no regular file stands in its place";
}

}  // namespace redere6
