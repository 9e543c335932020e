#include "platform/LibraryListing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/AsciiCase.h"
#include "platform/BareFileName.h"
#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

std::string AbsoluteFolder(const std::string& folder) {
    std::error_code error;
    std::string absolute = std::filesystem::absolute(folder, error).lexically_normal().string();
    if (error) absolute = folder;
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    return absolute;
}

std::vector<std::string> RegularFilesIn(int folderFd) {
    std::vector<std::string> names;
    for (std::string& name : EntryNamesAt(folderFd)) {
        if (!IsBareFileName(name)) continue;
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

LibraryListing LibraryListing::Open(const std::string& folder) {
    LibraryListing listing;
    listing.folder_ = AbsoluteFolder(folder);
    // The Library folder's name lives in the application folder: whoever may change that folder may
    // put another Library folder, or a link to one, in its place.
    const ClosedFolder holder = OpenClosedFolder(std::filesystem::path(listing.folder_).parent_path().string());
    if (!holder.Fd.Valid()) {
        if (holder.Why != Distrust::None) listing.refusal_ = FolderRefusal{holder.Why, holder.Refused, true};
        return listing;
    }
    ClosedFolder library = OpenClosedFolder(listing.folder_);
    if (!library.Fd.Valid()) {
        if (library.Why != Distrust::None)
            listing.refusal_ = FolderRefusal{library.Why, library.Refused, library.OnTheWay};
        return listing;
    }
    listing.folder_ = library.Path;
    listing.fd_ = std::move(library.Fd);
    listing.names_ = RegularFilesIn(listing.fd_.Get());
    return listing;
}

std::optional<std::string> LibraryListing::Find(std::string_view fileName) const {
    if (!IsBareFileName(fileName)) return std::nullopt;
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
    return ReadRegularFileAt(fd_.Get(), listedName, cap, FileNames::Any);
}

ProgramState LibraryListing::StateOf(std::string_view listedName) const {
    if (!Holds(listedName)) return ProgramState::Gone;
    const std::string name(listedName);
    struct stat info {};
    if (::fstatat(fd_.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return ProgramState::Gone;
    switch (DistrustOf(info)) {
        case Distrust::None: return ProgramState::Ready;
        case Distrust::WritableByOthers: return ProgramState::Writable;
        case Distrust::OtherOwner: return ProgramState::OtherOwner;
    }
    return ProgramState::Gone;
}

std::optional<std::string> LibraryListing::PathOf(std::string_view listedName) const {
    if (!Holds(listedName)) return std::nullopt;
    struct stat listed {};
    struct stat now {};
    if (::fstat(fd_.Get(), &listed) != 0 || ::stat(folder_.c_str(), &now) != 0) return std::nullopt;
    if (listed.st_dev != now.st_dev || listed.st_ino != now.st_ino) return std::nullopt;
    return (folder_ == "/" ? std::string() : folder_) + "/" + std::string(listedName);
}

}  // namespace redere6
