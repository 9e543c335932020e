#include "platform/DiskPublishing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/FileAt.h"
#include "platform/FileStamps.h"
#include "platform/RegularFileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

// "<name>.edited_N" up to this: more kept copies of one file than this are not looked for.
constexpr int kMaxKeptCopies = 1000;

std::optional<struct stat> StatusAt(int folderFd, const std::string& name) {
    struct stat info {};
    if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return info;
}

std::optional<FileStamp> StampAt(int folderFd, const std::string& name) {
    const UniqueFd fd(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) return std::nullopt;
    return StampOfFile(fd.Get());
}

// Makes the run's file `name` reach the disk; false, with the reason, when it could not.
bool Synced(int runFd, const std::string& name, std::string& reason) {
    const UniqueFd fd(::openat(runFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Valid() && ::fsync(fd.Get()) == 0) return true;
    reason = SystemReason(errno);
    return false;
}

std::string InTheWayReason(const std::optional<struct stat>& info) {
    if (info && S_ISDIR(info->st_mode)) return "a folder stands in its place";
    if (info && S_ISLNK(info->st_mode)) return "a link stands in its place";
    return "a file that is no regular file stands in its place";
}

std::string KeptName(const std::string& name, int index) { return FolderNameAt(name + ".edited", index); }

// The first name the file `name` can be kept under that nothing holds yet.
std::string FreeKeptName(int outputFd, const std::string& name) {
    int index = 1;
    while (index < kMaxKeptCopies && StatusAt(outputFd, KeptName(name, index))) ++index;
    return KeptName(name, index);
}

// Moves the file `name` aside to its first free kept name, never over another file, and adds it to
// `kept`. The failure.
std::optional<StoreFailure> KeepAside(const PublishFolders& folders, const std::string& name, KeptEdit::Why why,
                                      std::vector<KeptEdit>& kept) {
    for (int index = 1; index <= kMaxKeptCopies; ++index) {
        const std::string keptAs = KeptName(name, index);
        bool moved = ::renameat2(folders.Output, name.c_str(), folders.Output, keptAs.c_str(), RENAME_NOREPLACE) == 0;
        // A file system that cannot refuse to replace is asked first whether the name is free.
        if (!moved && (errno == EINVAL || errno == ENOSYS) && !StatusAt(folders.Output, keptAs))
            moved = ::renameat(folders.Output, name.c_str(), folders.Output, keptAs.c_str()) == 0;
        if (moved) {
            kept.push_back({name, keptAs, why});
            return std::nullopt;
        }
        if (errno != EEXIST && errno != EINVAL && errno != ENOSYS)
            return StoreFailure{"publish", folders.OutputPath + "/" + name, SystemReason(errno)};
    }
    return StoreFailure{"publish", folders.OutputPath + "/" + name, "too many kept copies of one file"};
}

// The earlier record's name of the regular file at `name`: its own, or, on a file system that
// takes names case-blind, a recorded name of another case that is this very file.
const std::string* RecordedNameOf(int outputFd, const std::string& name, const struct stat& info,
                                  const OutputRecord& earlier) {
    if (const auto own = std::find(earlier.Names.begin(), earlier.Names.end(), name); own != earlier.Names.end())
        return &*own;
    for (const std::string& recorded : earlier.Names) {
        if (!EqualIgnoringAsciiCase(recorded, name)) continue;
        const auto other = StatusAt(outputFd, recorded);
        if (other && IdentityOfStatus(*other) == IdentityOfStatus(info)) return &recorded;
    }
    return nullptr;
}

// Whether the file was changed after the written record of its folder was: a record of an earlier
// version keeps no stamps (or none this version can compare), and its files were all written
// before it.
bool ChangedAfterRecord(int outputFd, const struct stat& info) {
    const auto record = StatusAt(outputFd, kWrittenRecordName);
    if (!record) return true;
    const timespec& file = info.st_mtim;
    const timespec& written = record->st_mtim;
    return file.tv_sec != written.tv_sec ? file.tv_sec > written.tv_sec : file.tv_nsec > written.tv_nsec;
}

// Why the regular file at `name` is kept aside rather than replaced or removed: a file no run of
// this tool wrote there (every one, when the folder has no record), or one the earlier run wrote
// that a user changed since; none when it may go.
std::optional<KeptEdit::Why> KeptFor(int outputFd, const std::string& name,
                                     const std::optional<OutputRecord>& earlier) {
    const auto info = StatusAt(outputFd, name);
    if (!info || !S_ISREG(info->st_mode)) return std::nullopt;
    const std::string* recorded = earlier ? RecordedNameOf(outputFd, name, *info, *earlier) : nullptr;
    if (!recorded) return KeptEdit::Why::NotWritten;
    const auto stamp = earlier->Stamps.find(*recorded);
    bool edited = false;
    if (stamp != earlier->Stamps.end() && stamp->second.Size != static_cast<std::uint64_t>(info->st_size)) {
        edited = true;
    } else if (stamp == earlier->Stamps.end() || !earlier->Checksummed) {
        edited = ChangedAfterRecord(outputFd, *info);
    } else {
        // One that cannot be read to tell is kept too.
        const auto now = StampAt(outputFd, name);
        edited = !now || *now != stamp->second;
    }
    return edited ? std::optional(KeptEdit::Why::Edited) : std::nullopt;
}

}  // namespace

int WriteRecordAt(int folderFd, const std::string& name, RecordKind kind, const OutputRecord& record) {
    std::string reason;
    const UniqueFd fd = OpenFileAt(folderFd, name, WriteAt::Create, reason);
    if (!fd.Valid()) return errno != 0 ? errno : EIO;
    const std::string text = RecordText(kind, record);
    if (!WriteAll(fd.Get(), text.data(), text.size()) || ::fsync(fd.Get()) != 0) return errno;
    return 0;
}

std::optional<std::string> NameInTheWay(const PublishFolders& folders, const OutputRecord& record) {
    for (const std::string& name : record.Names) {
        if (!StatusAt(folders.Run, name)) continue;
        if (const auto there = StatusAt(folders.Output, name); there && !S_ISREG(there->st_mode)) return name;
    }
    if (const auto there = StatusAt(folders.Output, kWrittenRecordName); there && !S_ISREG(there->st_mode))
        return kWrittenRecordName;
    return std::nullopt;
}

BegunPublishing BeginPublishing(const PublishFolders& folders, const std::string& targetFileName,
                                const std::map<std::string, FileStamp>& stamps, const FolderSteps& steps) {
    // The names as the folder holds them: the run's files, nothing else was made there.
    std::vector<std::string> names = EntryNamesAt(folders.Run);
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
    std::sort(names.begin(), names.end());
    OutputRecord record{targetFileName, names, {}};
    // Durable before named: after a power loss the record never names a file the disk lost.
    for (const std::string& name : names) {
        std::string reason;
        const auto stamp = stamps.find(name);
        if (stamp == stamps.end()) reason = "not made by this run";
        if (!reason.empty() || !Synced(folders.Run, name, reason))
            return {std::nullopt, StoreFailure{"write", folders.RunPath + "/" + name, reason}};
        record.Stamps[name] = stamp->second;
        TellStep(steps, "sync " + name);
    }
    if (const auto blocked = NameInTheWay(folders, record))
        return {std::nullopt, StoreFailure{"publish", folders.OutputPath + "/" + *blocked,
                                           InTheWayReason(StatusAt(folders.Output, *blocked))}};
    if (const int failed = WriteRecordAt(folders.Run, kPublishRecordName, RecordKind::Publish, record); failed != 0)
        return {std::nullopt, StoreFailure{"write", folders.RunPath + "/" + kPublishRecordName, SystemReason(failed)}};
    TellStep(steps, std::string("sync ") + kPublishRecordName);
    if (::fsync(folders.Run) != 0) return {std::nullopt, StoreFailure{"write", folders.RunPath, SystemReason(errno)}};
    TellStep(steps, "sync run folder");
    return {std::move(record), std::nullopt};
}

std::optional<StoreFailure> CompletePublishing(const PublishFolders& folders, const OutputRecord& record,
                                               const std::optional<OutputRecord>& earlier,
                                               const std::optional<FileIdentity>& target, const FolderSteps& steps,
                                               std::vector<KeptEdit>& kept) {
    for (const std::string& name : record.Names) {
        TellStep(steps, "rename");
        // A name the run's folder no longer holds was moved in before this publishing was cut short.
        if (!StatusAt(folders.Run, name)) continue;
        if (const auto why = KeptFor(folders.Output, name, earlier)) {
            TellStep(steps, "keep");
            if (auto failed = KeepAside(folders, name, *why, kept)) return failed;
        }
        if (::renameat(folders.Run, name.c_str(), folders.Output, name.c_str()) != 0 && errno != ENOENT)
            return StoreFailure{"publish", folders.OutputPath + "/" + name, SystemReason(errno)};
    }
    // What now stands at the new names: a name of the earlier record that leads to one of these
    // (a case-blind file system takes "frmAbout.frm" for "FRMAbout.frm") is the new output.
    std::set<std::pair<std::uint64_t, std::uint64_t>> published;
    for (const std::string& name : record.Names)
        if (const auto info = StatusAt(folders.Output, name)) published.emplace(info->st_dev, info->st_ino);
    const std::set<std::string> written(record.Names.begin(), record.Names.end());
    if (earlier)
        for (const std::string& name : earlier->Names) {
            if (written.count(name) || name.starts_with('.')) continue;
            const auto info = StatusAt(folders.Output, name);
            // A link is never one the tool made: whoever put it there keeps it.
            if (!info || !S_ISREG(info->st_mode)) continue;
            // The target itself is only read, whatever name it has in the folder.
            const FileIdentity identity = IdentityOfStatus(*info);
            if ((target && identity == *target) || published.count({identity.Device, identity.Inode})) continue;
            if (const auto why = KeptFor(folders.Output, name, earlier)) {
                TellStep(steps, "keep");
                if (auto failed = KeepAside(folders, name, *why, kept)) return failed;
                continue;
            }
            TellStep(steps, "remove");
            if (::unlinkat(folders.Output, name.c_str(), 0) != 0 && errno != ENOENT)
                return StoreFailure{"remove", folders.OutputPath + "/" + name, SystemReason(errno)};
        }
    TellStep(steps, "record");
    if (const int failed = WriteRecordAt(folders.Run, kWrittenRecordName, RecordKind::Written, record); failed != 0)
        return StoreFailure{"write", folders.RunPath + "/" + kWrittenRecordName, SystemReason(failed)};
    if (::renameat(folders.Run, kWrittenRecordName, folders.Output, kWrittenRecordName) != 0)
        return StoreFailure{"publish", folders.OutputPath + "/" + kWrittenRecordName, SystemReason(errno)};
    if (::fsync(folders.Output) != 0) return StoreFailure{"write", folders.OutputPath, SystemReason(errno)};
    TellStep(steps, "sync output folder");
    TellStep(steps, "published");
    // Published: an empty run folder that cannot go now is removed by the next claim.
    ::unlinkat(folders.Run, kPublishRecordName, 0);
    ::unlinkat(folders.Extract, folders.RunName.c_str(), AT_REMOVEDIR);
    return std::nullopt;
}

std::vector<KeptEdit> EditedOutputs(int outputFd, const std::optional<OutputRecord>& earlier) {
    std::vector<KeptEdit> edited;
    if (!earlier) return edited;
    for (const std::string& name : earlier->Names)
        if (const auto why = KeptFor(outputFd, name, earlier))
            edited.push_back({name, FreeKeptName(outputFd, name), *why});
    return edited;
}

}  // namespace redere6
