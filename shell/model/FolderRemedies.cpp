#include "shell/model/FolderRemedies.h"

#include <fcntl.h>

#include <cerrno>
#include <string_view>
#include <utility>

#include "platform/ClosedFolders.h"
#include "platform/UserRemedies.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/FolderLock.h"
#include "platform/store/OutputRecords.h"

namespace redere6 {

namespace {

bool IsFolderOfExtract(std::string_view name) { return !name.empty() && name.find('/') == std::string_view::npos; }

// The folder a safety notice of the claim names, when it was refused for `why` on a file system
// that keeps permissions; empty otherwise.
std::string RefusedFor(std::string_view why, const std::string& refusal) {
    const std::string notice = SafetyNotice(why, "", "");
    return refusal.starts_with(notice) ? refusal.substr(notice.size()) : std::string();
}

}  // namespace

std::optional<UnwritableFolder> UnwritableFolderOf(const StoreFailure& failure, const std::string& extractFolder) {
    if ((failure.Error != EACCES && failure.Error != EPERM) || extractFolder.empty()) return std::nullopt;
    const std::string_view path = failure.Path;
    if (path == extractFolder)
        return failure.Verb == "write" ? std::optional(UnwritableFolder{UnwritableFolder::Kind::Extract, extractFolder})
                                       : std::nullopt;
    if (!path.starts_with(extractFolder + "/")) return std::nullopt;
    const std::string_view below = path.substr(extractFolder.size() + 1);
    const std::size_t slash = below.find('/');
    const std::string_view first = below.substr(0, slash);
    if (slash == std::string_view::npos) {
        if (failure.Verb == "create") return UnwritableFolder{UnwritableFolder::Kind::Extract, extractFolder};
        if (failure.Verb == "write" && !first.starts_with('.'))
            return UnwritableFolder{UnwritableFolder::Kind::Output, std::string(path)};
        return std::nullopt;
    }
    const std::string_view file = below.substr(slash + 1);
    if (failure.Verb == "create" && !first.starts_with('.') && IsFolderOfExtract(file) && file.starts_with('.'))
        return UnwritableFolder{UnwritableFolder::Kind::Output, extractFolder + "/" + std::string(first)};
    return std::nullopt;
}

std::string UnwritableFolderText(const UnwritableFolder& folder, const std::string& reason) {
    const char* what = folder.What == UnwritableFolder::Kind::Output ? "the output folder " : "the Extract folder ";
    return "cannot write " + std::string(what) + folder.Path + ": " + reason;
}

OwnerLook SystemOwnerLook(PublishCalls calls) {
    return [calls = std::move(calls)](const std::string& path) -> std::optional<uid_t> {
        struct stat info {};
        if (calls.Status(AT_FDCWD, path.c_str(), &info) != 0 || info.st_uid == ThisUser()) return std::nullopt;
        return info.st_uid;
    };
}

std::string MakeWritableHint(const UnwritableFolder& folder, const OwnerLook& ownerOf) {
    if (const auto owner = ownerOf(folder.Path)) return GiveBackRemedy(*owner, "it", folder.Path);
    return "make it writable (chmod u+w " + ShellWord(folder.Path) + ")";
}

std::string SafetyRemedy(const std::string& refusal, const OwnerLook& ownerOf) {
    if (const std::string folder = RefusedFor(DistrustText(Distrust::WritableByOthers), refusal); !folder.empty()) {
        if (const auto owner = ownerOf(folder)) return GiveBackRemedy(*owner, "it", folder);
        return CloseToOthersRemedy(folder);
    }
    if (const std::string folder = RefusedFor(DistrustText(Distrust::OtherOwner), refusal); !folder.empty())
        if (const auto owner = ownerOf(folder)) return GiveBackRemedy(*owner, "it", folder);
    if (const std::string folder = RefusedFor(kLockOfAnotherUser, refusal); !folder.empty())
        if (const auto owner = ownerOf(folder + "/" + kLockFileName))
            return GiveBackRemedy(*owner, "its lock file", folder);
    return {};
}

std::string InTheWayRemedy(const StoreFailure& failure) {
    for (const InTheWay what : {InTheWay::Folder, InTheWay::Link, InTheWay::OtherFile})
        if (failure.Error == 0 && failure.Reason == InItsPlace(what)) return "move it away, then run again";
    return {};
}

}  // namespace redere6
