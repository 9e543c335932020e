/*
 * Opens a Library folder only once the folder holding it and the folder itself pass
 * OpenClosedFolder, keeps its descriptor open and lists its regular files in byte order. A refusal
 * or a system error is recorded in place of a listing. Every later question (Find, Read, StateOf,
 * HeadOf, PathOf) first checks the name by binary search over the sorted names. It then looks at
 * the file through the kept descriptor, never by the folder's path, so a folder swapped in after
 * the listing is not read.
 */
#include "platform/LibraryListing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/AsciiCase.h"
#include "platform/BareFileName.h"
#include "platform/Look.h"
#include "platform/RegularFileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

std::string AbsoluteFolder(const std::string& folder) {
    std::error_code error;
    // On failure the path stays as given; trailing separators are trimmed but "/" is kept:
    // "/home/u/app/lib/" gives "/home/u/app/lib".
    std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (error) absolute = folder;
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    return absolute;
}

// The regular files of the folder in byte order; failed when the folder could not be listed whole
// or a name in it looked at (a name gone meanwhile is no file of it).
Look<std::vector<std::string>> RegularFilesIn(
    int folderFd, const std::function<int(int folderFd, std::vector<std::string>& names)>& list) {
    std::vector<std::string> entries;
    if (list(folderFd, entries) != 0) return Look<std::vector<std::string>>::FailedWith(errno);
    std::vector<std::string> names;
    for (const std::string& name : entries) {
        if (!IsBareFileName(name)) continue;
        struct stat info {};
        // Looked at without following: a link in the folder is never a regular file here, so it is
        // never listed.
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;
            return Look<std::vector<std::string>>::FailedWith(errno);
        }
        if (S_ISREG(info.st_mode)) names.push_back(name);
    }
    // Sorted so that Holds can search by halves.
    std::sort(names.begin(), names.end());
    return Look<std::vector<std::string>>::Found(std::move(names));
}

// What stands at `name` in the held folder when no folder does: a link that leads to none, or
// another file; nothing when the look fails.
StandingInPlace StandingAt(int folderFd, const std::string& name) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode))
        return StandingInPlace::Nothing;
    if (!S_ISLNK(info.st_mode)) return StandingInPlace::OtherFile;
    struct stat led {};
    // A link that leads to a folder counts as a folder, so it is not told as standing in its
    // place.
    if (::fstatat(folderFd, name.c_str(), &led, 0) == 0 && S_ISDIR(led.st_mode)) return StandingInPlace::Nothing;
    return StandingInPlace::Link;
}

}  // namespace

LibraryListing LibraryListing::Open(const std::string& folder,
                                    const std::function<int(int folderFd, std::vector<std::string>& names)>& list,
                                    const FolderOpener& openAt) {
    LibraryListing listing;
    listing.folder_ = AbsoluteFolder(folder);
    // The Library folder's name lives in the application folder: whoever may change that folder may
    // put another Library folder, or a link to one, in its place.
    const std::filesystem::path asked(listing.folder_);
    const ClosedFolder holder = OpenClosedFolder(asked.parent_path().string(), StickyPasses::AboveOnly, openAt);
    if (!holder.Fd.Valid()) {
        // A refusal of the holder is always of a folder above the Library folder, hence OnTheWay.
        if (holder.Why != Distrust::None) listing.refusal_ = FolderRefusal{holder.Why, holder.Refused, true};
        listing.openError_ = holder.Error;
        // On a system error the path is told as the holder's resolved path joined with the asked
        // name.
        if (holder.Error != 0 && !holder.Path.empty())
            listing.folder_ = (std::filesystem::path(holder.Path) / asked.filename()).string();
        return listing;
    }
    ClosedFolder library = OpenClosedFolder(listing.folder_, StickyPasses::AboveOnly, openAt);
    if (!library.Fd.Valid()) {
        if (library.Why != Distrust::None)
            listing.refusal_ = FolderRefusal{library.Why, library.Refused, library.OnTheWay};
        listing.openError_ = library.Error;
        if (library.Error != 0 && !library.Path.empty()) listing.folder_ = library.Path;
        // Only an absence, with no distrust and no error, is looked into further, through the
        // holder's descriptor, which is still open.
        if (library.Why == Distrust::None && library.Error == 0) {
            const std::string name = asked.filename().string();
            if (const StandingInPlace standing = StandingAt(holder.Fd.Get(), name);
                standing != StandingInPlace::Nothing)
                listing.refusal_ = FolderRefusal{Distrust::None, (std::filesystem::path(holder.Path) / name).string(),
                                                 false, standing};
        }
        return listing;
    }
    // The listing keeps the resolved path and the descriptor that later reads go through.
    listing.folder_ = library.Path;
    listing.fd_ = std::move(library.Fd);
    const Look<std::vector<std::string>> names = RegularFilesIn(listing.fd_.Get(), list);
    // A failed listing leaves names_ empty and records why.
    if (names.Present())
        listing.names_ = *names;
    else
        listing.listingError_ = names.Error();
    return listing;
}

std::optional<std::string> LibraryListing::Find(std::string_view fileName) const {
    if (!IsBareFileName(fileName)) return std::nullopt;
    // The exact spelling wins; otherwise the scan runs in byte order, so of "A.DLL" and "a.Dll"
    // asked as "a.dll", "A.DLL" is found ('A' sorts before 'a').
    if (Holds(fileName)) return std::string(fileName);
    for (const std::string& name : names_)
        if (EqualIgnoringAsciiCase(name, fileName)) return name;
    return std::nullopt;
}

bool LibraryListing::Holds(std::string_view listedName) const {
    return std::binary_search(names_.begin(), names_.end(), listedName);
}

std::optional<std::vector<std::uint8_t>> LibraryListing::Read(std::string_view listedName, std::uint64_t cap) const {
    if (!Holds(listedName)) return std::nullopt;
    // Read through the kept descriptor, so the file comes from the folder that was listed.
    return ReadRegularFileAt(fd_.Get(), listedName, cap, FileNames::Any);
}

ProgramState LibraryListing::StateOf(std::string_view listedName) const {
    if (!Holds(listedName)) return ProgramState::Gone;
    const std::string name(listedName);
    struct stat info {};
    // A listed name that is now a link or no regular file is Gone.
    if (::fstatat(fd_.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return ProgramState::Gone;
    switch (DistrustOf(info)) {
        case Distrust::None: return ProgramState::Ready;
        case Distrust::WritableByOthers: return ProgramState::Writable;
        case Distrust::OtherOwner: return ProgramState::OtherOwner;
    }
    return ProgramState::Gone;
}

std::optional<ListedFileHead> LibraryListing::HeadOf(std::string_view listedName, std::size_t count) const {
    if (!Holds(listedName)) return std::nullopt;
    const std::string name(listedName);
    ListedFileHead head;
    if (::fstatat(fd_.Get(), name.c_str(), &head.Info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(head.Info.st_mode))
        return std::nullopt;
    // A program its user may run but not read (mode 0111) still has a head to tell of.
    const UniqueFd file(::openat(fd_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // Without a readable file the head still tells what the file is, with no bytes.
    if (!file.Valid()) return head;
    head.Bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t read = ::read(file.Get(), head.Bytes.data() + got, count - got);
        // An interrupted read is tried again; end of file or an error stops, keeping what was
        // read.
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    head.Bytes.resize(got);
    return head;
}

std::optional<std::string> LibraryListing::PathOf(std::string_view listedName) const {
    if (!Holds(listedName)) return std::nullopt;
    struct stat listed {};
    struct stat now {};
    // The path must still lead to the very folder listed, by device and inode; a folder swapped in
    // since gives nullopt.
    if (::fstat(fd_.Get(), &listed) != 0 || ::stat(folder_.c_str(), &now) != 0) return std::nullopt;
    if (listed.st_dev != now.st_dev || listed.st_ino != now.st_ino) return std::nullopt;
    // For the root folder this gives "/name", not "//name".
    return (folder_ == "/" ? std::string() : folder_) + "/" + std::string(listedName);
}

}  // namespace redere6
