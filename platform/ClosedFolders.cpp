/*
 * Judges folders by owner and mode bits and opens one only after checking every folder on its
 * resolved path. The walk goes from the root one component at a time through descriptors, so each
 * status checked belongs to the folder that is entered next. DistrustOf judges a single status,
 * and DistrustAbove additionally passes sticky folders. OpenClosedFolder applies the stricter test
 * to the last folder when StickyPasses::AboveOnly is chosen.
 */
#include "platform/ClosedFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/FileAt.h"

namespace redere6 {

namespace {

constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

Distrust DistrustAbove(const struct stat& info) {
    const Distrust why = DistrustOf(info);
    // DistrustOf reports OtherOwner before write bits, so only a sticky folder owned by this user
    // or root is let through here.
    if (why == Distrust::WritableByOthers && (info.st_mode & S_ISVTX) != 0) return Distrust::None;
    return why;
}

std::string ResolvedPath(const std::string& path) {
    // realpath given nullptr allocates its result, which the unique_ptr frees with std::free.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// Whether a call of the walk failed, rather than found no folder (none there, a file or a link on
// the way).
bool IsFailure(int error) { return error != 0 && error != ENOENT && error != ENOTDIR && error != ELOOP; }

}  // namespace

Distrust DistrustOf(const struct stat& info) {
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return Distrust::OtherOwner;
    if ((info.st_mode & kWritableByOthers) != 0) return Distrust::WritableByOthers;
    return Distrust::None;
}

std::string_view DistrustText(Distrust why) {
    return why == Distrust::OtherOwner ? "owned by another user" : "writable by group or others";
}

ClosedFolder OpenClosedFolder(const std::string& path, StickyPasses sticky, const FolderOpener& openAt) {
    ClosedFolder folder;
    const std::string resolved = ResolvedPath(path);
    if (resolved.empty() || resolved.front() != '/') {
        // errno is only meaningful when realpath failed; a missing folder gives no error.
        if (resolved.empty() && IsFailure(errno)) folder.Error = errno;
        return folder;
    }
    folder.Path = resolved;
    UniqueFd fd(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The open's errno is kept because it is reported only at the top of the next pass through the
    // loop.
    int opening = fd.Valid() ? 0 : errno;
    std::string walked = "/";
    std::string_view rest = std::string_view(resolved).substr(1);
    for (;;) {
        struct stat info {};
        const int error = !fd.Valid() ? opening : ::fstat(fd.Get(), &info) != 0 ? errno : 0;
        if (error != 0) {
            if (IsFailure(error)) folder.Error = error;
            return folder;
        }
        const bool last = rest.empty();
        // Under AboveOnly the requested folder gets the plain test, so being sticky does not let
        // it pass.
        const Distrust why = last && sticky == StickyPasses::AboveOnly ? DistrustOf(info) : DistrustAbove(info);
        if (why != Distrust::None) {
            folder.Why = why;
            folder.Refused = walked;
            folder.OnTheWay = !last;
            return folder;
        }
        if (last) break;
        const std::size_t slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        // With no further slash this name is the last component, so the next pass sees an empty
        // rest and stops.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // A link here was not there when the path was resolved: the walk ends as if it were missing.
        fd = openAt ? openAt(fd.Get(), name) : OpenFolderAt(fd.Get(), name);
        opening = fd.Valid() ? 0 : errno;
        // The separator is skipped right after the root: "/" then "usr" gives "/usr", then
        // "/usr/lib".
        walked += (walked.size() > 1 ? "/" : "") + name;
    }
    // The descriptor is handed over only here, after every folder on the way passed.
    folder.Fd = std::move(fd);
    return folder;
}

}  // namespace redere6
