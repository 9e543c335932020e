/*
 * Turns a FolderRefusal into the two texts the user sees: the notice names the folder and why it
 * was refused, and the remedy says what the user may do about it. Reason picks the wording; the
 * remedy looks at the folder's owner again when it is built.
 */
#include "platform/LibraryFolderNotices.h"

#include <sys/stat.h>

#include "platform/UserRemedies.h"

namespace redere6 {

namespace {

std::string Reason(const FolderRefusal& refusal) {
    switch (refusal.Standing) {
        case StandingInPlace::Link: return "a link stands in its place";
        case StandingInPlace::OtherFile: return "a file stands in its place";
        case StandingInPlace::Nothing: break;
    }
    return (refusal.OnTheWay ? "a folder on its way is " : "") + std::string(DistrustText(refusal.Why)) +
           (refusal.FileSystem.empty() ? "" : "; it lies on " + refusal.FileSystem + ", which keeps no permissions");
}

}  // namespace

std::string LibraryFolderNotice(const FolderRefusal& refusal) {
    return "Library folder refused (" + Reason(refusal) + "): " + refusal.Folder;
}

std::string LibraryFolderRemedy(const FolderRefusal& refusal) {
    if (refusal.Standing != StandingInPlace::Nothing) return "move it away, then run again";
    if (!refusal.FileSystem.empty())
        return MountRemedy(refusal.FileSystem, refusal.Why == Distrust::OtherOwner) + ", or choose another app folder";
    // The remedy rests on whose the folder is now: a failed look gives none, the user's own folder
    // is closed to others, and another's folder above the Library folder gives none.
    struct stat info {};
    if (::stat(refusal.Folder.c_str(), &info) != 0) return {};
    if (info.st_uid == ThisUser()) return CloseToOthersRemedy(refusal.Folder);
    if (refusal.OnTheWay) return {};
    return GiveBackRemedy(info.st_uid, "it", refusal.Folder);
}

}  // namespace redere6
