#include "platform/store/DiskPublishing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/UniqueFd.h"
#include "platform/store/FileStamps.h"
#include "platform/store/FolderCalls.h"
#include "platform/store/MoveWithoutReplacing.h"

namespace redere6 {

namespace {

// How the status says a file stands.
StandingFile StandingOf(const struct stat& info) {
    StandingFile file;
    if (S_ISDIR(info.st_mode))
        file.Type = StandingFile::Kind::Folder;
    else if (S_ISLNK(info.st_mode))
        file.Type = StandingFile::Kind::Link;
    else if (!S_ISREG(info.st_mode))
        file.Type = StandingFile::Kind::Other;
    file.Identity = IdentityOfStatus(info);
    file.Size = static_cast<std::uint64_t>(info.st_size);
    file.Modified = {info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    file.Changed = {info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
    return file;
}

Look<StandingFile> StandingAt(const PublishCalls& calls, int folderFd, const std::string& name) {
    const Look<struct stat> info = StatusOf(calls, folderFd, name.c_str());
    if (info.Failed()) return Look<StandingFile>::FailedWith(info.Error());
    if (info.Absent()) return Look<StandingFile>::Missing();
    return Look<StandingFile>::Found(StandingOf(*info));
}

// Files synced together at most: each is open until its sync, and a run may write thousands.
constexpr std::size_t kFilesSyncedAtOnce = 64;

// The files synced together: at most a quarter of the descriptors the process may hold, so that
// a low limit (`ulimit -n 20`) leaves the rest of the run its own. A limit that cannot be read
// takes the most: a batch shrinks anyway at the first open refused for want of a descriptor.
std::size_t FilesSyncedAtOnce(const PublishCalls& calls) {
    struct rlimit limit {};
    if (calls.DescriptorLimit(&limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kFilesSyncedAtOnce;
    return std::clamp<std::size_t>(static_cast<std::size_t>(limit.rlim_cur / 4), 1, kFilesSyncedAtOnce);
}

// Whether an open failed for want of a descriptor, which the files of the batch open now hold.
bool OutOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

// Syncs the open files together; the place of the first that could not, in the order given, with
// the system's error.
std::optional<std::pair<std::size_t, int>> FirstUnsynced(const PublishCalls& calls, const std::vector<int>& fds) {
    const std::vector<int> errors = calls.SyncFiles(fds);
    for (std::size_t at = 0; at < fds.size(); ++at)
        if (at >= errors.size() || errors[at] != 0) return std::pair(at, at < errors.size() ? errors[at] : EIO);
    return std::nullopt;
}

// Makes the run's files reach the disk, many at once; the first that could not, in the order
// given, with the system's error.
std::optional<std::pair<std::string, int>> UnsyncedOf(const PublishCalls& calls, int runFd,
                                                      const std::vector<std::string>& names) {
    std::size_t atOnce = FilesSyncedAtOnce(calls);
    for (std::size_t first = 0; first < names.size();) {
        std::vector<UniqueFd> files;
        std::vector<int> fds;
        for (std::size_t at = first; at < names.size() && files.size() < atOnce; ++at) {
            UniqueFd file(calls.OpenToRead(runFd, names[at].c_str()));
            // Out of descriptors: the batch shrinks to the files open, synced before the rest.
            if (!file.Valid() && OutOfDescriptors(errno) && !files.empty()) {
                atOnce = files.size();
                break;
            }
            if (!file.Valid()) return std::pair(names[at], errno);
            fds.push_back(file.Get());
            files.push_back(std::move(file));
        }
        if (const auto unsynced = FirstUnsynced(calls, fds))
            return std::pair(names[first + unsynced->first], unsynced->second);
        first += files.size();
    }
    return std::nullopt;
}

// The path a failure names a file of the run's folder by, or a record it writes: the output
// folder's file it becomes, where the user looks for it, never the hidden folder the publishing
// works in. A publish record never goes there: it is named where it is.
std::string ShownPath(const PublishFolders& folders, const std::string& name) {
    if (name == kPublishRecordName || name == kPublishDraftName) return folders.RunPath + "/" + name;
    return folders.OutputPath + "/" + name;
}

// Kept copies made by others between the plan and the rename are passed by, this many at most.
constexpr int kMaxCopiesMadeMeanwhile = 1000;

// The failure of a move that left the empty file reserving `reservedPath` standing: the next run
// of this target takes it over, since the publish record stays.
StoreFailure ReservationLeftFailure(const std::string& path, int error, const std::string& reservedPath) {
    StoreFailure failure = SystemFailure("publish", path, error);
    failure.Reason += "; the empty file reserving " + reservedPath + " stays there for the next run of this target";
    return failure;
}

// Moves the file aside to the name chosen for it (the next free one if another file took that
// meanwhile), never over another file, and adds it to `kept`; one gone meanwhile is left gone. The
// failure; `reserved` tells whether an empty file reserving the kept name stays.
std::optional<StoreFailure> KeepAside(const PublishFolders& folders, KeptEdit keep, std::vector<KeptEdit>& kept,
                                      bool& reserved) {
    std::uint64_t index = std::max<std::uint64_t>(KeptIndexOf(keep.KeptAs, keep.Name), 1);
    for (int tried = 0; tried < kMaxCopiesMadeMeanwhile; ++tried, ++index) {
        keep.KeptAs = KeptName(keep.Name, index);
        const MoveResult moved =
            MoveWithoutReplacing(folders.Calls, folders.Output, keep.Name.c_str(), folders.Output, keep.KeptAs.c_str());
        const std::string path = folders.OutputPath + "/" + keep.Name;
        if (moved.Moved) {
            kept.push_back(keep);
            if (moved.Error != 0) return SystemFailure("publish", path, moved.Error);
            return std::nullopt;
        }
        if (moved.ReservationLeft) {
            reserved = true;
            return ReservationLeftFailure(path, moved.Error, folders.OutputPath + "/" + keep.KeptAs);
        }
        if (moved.Error == ENOENT) return std::nullopt;
        if (moved.Error != EEXIST) return SystemFailure("publish", path, moved.Error);
    }
    return StoreFailure{"publish", folders.OutputPath + "/" + keep.Name, "too many kept copies of one file"};
}

PublishPlan PlanOf(const PublishFolders& folders, const OutputRecord& record,
                   const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                   OutputReadings& readings, Publishing publishing) {
    DiskPublishView view(folders.Calls, folders.Output, folders.Run, readings);
    return PlanPublishing(view, record, earlier, target, publishing);
}

// Whether every file the plan moved in stands at its name in the output folder as the very file
// the run's folder held; the failure when one does not.
std::optional<StoreFailure> UnlikeTheRunsFile(const PublishFolders& folders, const PublishPlan& plan) {
    for (const PublishPlan::Move& move : plan.Moves) {
        if (!move.Own) continue;
        const Look<struct stat> standing = StatusOf(folders.Calls, folders.Output, move.Name.c_str());
        if (standing.Failed()) return SystemFailure("read", folders.OutputPath + "/" + move.Name, standing.Error());
        if (standing.Absent() || IdentityOfStatus(*standing) != *move.Own)
            return StoreFailure{"publish", folders.OutputPath + "/" + move.Name, "replaced as it was moved in"};
    }
    return std::nullopt;
}

// Moves the run's file `name` in where nothing the tool may replace stands: whatever stands there
// now was put there since the plan, and is the user's, kept aside first (`keepAside`); never
// replaced. The failure; `placed` tells whether the file stands at its name in the output folder,
// a failure after it moved included, and `reserved` whether an empty file reserving it stays.
template <typename KeepAsideFn>
std::optional<StoreFailure> MoveInWithoutReplacing(const PublishFolders& folders, PublishView& view,
                                                   const std::string& name, KeepAsideFn keepAside, bool& placed,
                                                   bool& reserved) {
    for (int tried = 0; tried < kMaxCopiesMadeMeanwhile; ++tried) {
        const MoveResult move =
            MoveWithoutReplacing(folders.Calls, folders.Run, name.c_str(), folders.Output, name.c_str());
        const std::string path = folders.OutputPath + "/" + name;
        placed = move.Moved;
        if (move.Moved)
            return move.Error != 0 ? std::optional(SystemFailure("publish", path, move.Error)) : std::nullopt;
        if (move.ReservationLeft) {
            reserved = true;
            return ReservationLeftFailure(path, move.Error, path);
        }
        if (move.Error != EEXIST) return SystemFailure("publish", path, move.Error);
        // A folder, a link or a FIFO put there refuses the publishing, as one there before would.
        const Look<StandingFile> standing = StandingAt(folders.Calls, folders.Output, name);
        if (standing.Failed()) return SystemFailure("read", path, standing.Error());
        if (standing.Present() && standing->Type != StandingFile::Kind::Regular)
            return StoreFailure{"publish", path, InTheWayReason(standing)};
        KeptEdit usersOwn = EditedSinceJudged(view, name);
        usersOwn.Reason = KeptEdit::Why::NotWritten;
        if (auto failure = keepAside(usersOwn)) return failure;
    }
    return StoreFailure{"publish", folders.OutputPath + "/" + name, "too many files put in its place meanwhile"};
}

// Removes each of the run folder's `names` but its mark: whether every one is gone (else errno is
// the first failure's). `removed` tells whether one was removed now.
bool RemovedAllButTheMark(const PublishFolders& folders, const std::vector<std::string>& names, bool& removed) {
    const PublishCalls& calls = folders.Calls;
    int error = 0;
    for (const std::string& name : names) {
        if (name == folders.RunMark) continue;
        if (calls.Unlink(folders.Run, name.c_str(), 0) == 0) {
            removed = true;
            continue;
        }
        if (errno == ENOENT) continue;
        // No run makes a folder there; one found is removed as a folder is.
        if (errno == EISDIR)
            if (const UniqueFd inner(calls.OpenFolder(folders.Run, name.c_str()));
                inner.Valid() && RemoveFolderAt(folders.Run, name, inner.Get(), calls)) {
                removed = true;
                continue;
            }
        if (error == 0) error = errno != 0 ? errno : EIO;
    }
    errno = error;
    return error == 0;
}

}  // namespace

const OutputReadings::Reading& OutputReadings::Of(const PublishCalls& calls, int folderFd, const std::string& name,
                                                  const StandingFile& file) {
    const Key key{file.Identity.Device, file.Identity.Inode, file.Size, file.Modified, file.Changed};
    if (const auto found = read_.find(key); found != read_.end()) return found->second;
    Reading reading;
    const UniqueFd fd(calls.OpenToRead(folderFd, name.c_str()));
    if (fd.Valid()) reading.Stamp = StampOfFile(fd.Get(), calls);
    if (!reading.Stamp) reading.Error = errno != 0 ? errno : EIO;
    return read_[key] = reading;
}

std::optional<std::pair<std::string, int>> WriteRecordsAt(const PublishCalls& calls, int folderFd,
                                                          const std::vector<std::pair<std::string, RecordKind>>& kinds,
                                                          const OutputRecord& record) {
    std::vector<UniqueFd> files;
    std::vector<int> fds;
    std::size_t firstOpen = 0;
    // Syncs the records open, whose descriptors are then free.
    const auto syncOpen = [&]() -> std::optional<std::pair<std::string, int>> {
        if (const auto unsynced = FirstUnsynced(calls, fds))
            return std::pair(kinds[firstOpen + unsynced->first].first, unsynced->second);
        files.clear();
        fds.clear();
        return std::nullopt;
    };
    // Made anew: whatever stands at the name (a link as the link) goes first.
    const auto make = [&](const std::string& name) {
        UniqueFd file(calls.MakeFile(folderFd, name.c_str(), 0666));
        if (!file.Valid() && errno == EEXIST) {
            if (calls.Unlink(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) return UniqueFd();
            file = UniqueFd(calls.MakeFile(folderFd, name.c_str(), 0666));
        }
        return file;
    };
    for (std::size_t at = 0; at < kinds.size(); ++at) {
        const auto& [name, kind] = kinds[at];
        UniqueFd file = make(name);
        if (!file.Valid() && OutOfDescriptors(errno) && !files.empty()) {
            if (auto unsynced = syncOpen()) return unsynced;
            firstOpen = at;
            file = make(name);
        }
        if (!file.Valid()) return std::pair(name, errno != 0 ? errno : EIO);
        if (!WriteAllBy(calls, file.Get(), RecordText(kind, record))) return std::pair(name, errno);
        fds.push_back(file.Get());
        files.push_back(std::move(file));
    }
    return syncOpen();
}

Look<std::vector<std::string>> DiskPublishView::OutputEntries() { return EntryNamesOf(calls_, output_); }

Look<StandingFile> DiskPublishView::InOutput(const std::string& name) { return StandingAt(calls_, output_, name); }

Look<FileIdentity> DiskPublishView::InRun(const std::string& name) {
    const Look<struct stat> info = StatusOf(calls_, run_, name.c_str());
    if (info.Failed()) return Look<FileIdentity>::FailedWith(info.Error());
    if (info.Absent()) return Look<FileIdentity>::Missing();
    return Look<FileIdentity>::Found(IdentityOfStatus(*info));
}

StampReading DiskPublishView::StampOf(const std::string& name, const StandingFile& file) {
    return readings_.Of(calls_, output_, name, file);
}

StoreFailure FailureOfLook(const FailedLook& failed, const std::string& outputPath) {
    // A file of the run's folder is named as the output folder's file it becomes, the run's folder
    // as the output folder: the user knows that one, never the hidden folder the publishing works in.
    const std::string path = failed.Name.empty() ? outputPath : outputPath + "/" + failed.Name;
    // A file the fresh publishing must find in the run's folder and does not is no failed read.
    if (failed.In == FailedLook::Folder::Run && failed.Error == ENOENT)
        return StoreFailure{"publish", path, "not in the run's folder", ENOENT};
    return SystemFailure("read", path, failed.Error);
}

BegunPublishing BeginPublishing(const PublishFolders& folders, const std::string& targetFileName,
                                const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                                const std::map<std::string, FileStamp>& stamps, OutputReadings& readings) {
    const PublishCalls& calls = folders.Calls;
    const auto failed = [](StoreFailure failure) {
        return BegunPublishing{std::nullopt, std::nullopt, std::move(failure)};
    };
    // The files the run made, each with its stamp as written; the plan finds each in the run's
    // folder. The folder holds nothing else but the tool's own state (names that start with ".").
    OutputRecord record{targetFileName, {}, stamps};
    for (const auto& [name, stamp] : stamps) record.Names.push_back(name);
    const auto listed = EntryNamesOf(calls, folders.Run);
    if (!listed.Present()) return failed(SystemFailure("read", folders.OutputPath, listed.Error()));
    for (const std::string& name : *listed)
        if (!name.starts_with('.') && !stamps.contains(name))
            return failed({"write", ShownPath(folders, name), "not made by this run"});
    const std::vector<std::string>& names = record.Names;
    // Durable before named: after a power loss the record never names a file the disk lost.
    if (const auto unsynced = UnsyncedOf(calls, folders.Run, names))
        return failed(SystemFailure("write", ShownPath(folders, unsynced->first), unsynced->second));
    OutputReadings unread;
    DiskPublishView unreadView(calls, folders.Output, folders.Run, unread);
    const NameInTheWayLook blocked = NameInTheWay(unreadView, record, Publishing::Fresh);
    if (blocked.Failure) return failed(FailureOfLook(*blocked.Failure, folders.OutputPath));
    if (blocked.Name)
        return failed({"publish", folders.OutputPath + "/" + *blocked.Name,
                       InTheWayReason(StandingAt(calls, folders.Output, *blocked.Name))});
    PublishPlan plan = PlanOf(folders, record, earlier, target, readings, Publishing::Fresh);
    if (plan.Failure) return failed(FailureOfLook(*plan.Failure, folders.OutputPath));
    // The publish record names the copies the plan keeps aside: a run killed once it made one
    // leaves a publishing the next claim finds begun, and says.
    record.Kept = plan.Keeps;
    // Both records stand whole before the first rename: after it only renames, removals and one
    // sync are left, which the next claim can do again from them.
    if (const auto unwritten = WriteRecordsAt(
            calls, folders.Run, {{kPublishDraftName, RecordKind::Publish}, {kWrittenRecordName, RecordKind::Written}},
            record))
        return failed(SystemFailure("write", ShownPath(folders, unwritten->first), unwritten->second));
    if (calls.SyncFolder(folders.Run) != 0) return failed(SystemFailure("write", folders.OutputPath, errno));
    return {std::move(record), std::move(plan), std::nullopt};
}

std::optional<StoreFailure> CommitPublishing(const PublishFolders& folders) {
    if (folders.Calls.Rename(folders.Run, kPublishDraftName, folders.Run, kPublishRecordName) != 0)
        return SystemFailure("write", ShownPath(folders, kPublishRecordName), errno);
    if (folders.Calls.SyncFolder(folders.Run) != 0) return SystemFailure("write", folders.OutputPath, errno);
    return std::nullopt;
}

namespace {

// Removes the run's folder, each step as LetGoOfRunFolder says; false (errno set) at the first
// step that failed.
bool RemovedTheRunFolder(const PublishFolders& folders) {
    const PublishCalls& calls = folders.Calls;
    if (calls.Unlink(folders.Run, kPublishRecordName, 0) == 0) {
        if (calls.SyncFolder(folders.Run) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    const Look<std::vector<std::string>> names = EntryNamesOf(calls, folders.Run);
    if (!names.Present()) {
        errno = names.Error();
        return false;
    }
    // The mark goes last, once nothing else stands and its removals are durable: a folder that
    // could not be emptied keeps it, and the next claim removes it once its run has ended.
    bool removed = false;
    if (!RemovedAllButTheMark(folders, *names, removed)) return false;
    if (removed && calls.SyncFolder(folders.Run) != 0) return false;
    if (!folders.RunMark.empty() && calls.Unlink(folders.Run, folders.RunMark.c_str(), 0) != 0 && errno != ENOENT)
        return false;
    return RemoveWhileNamedBy(calls, folders.Extract, folders.RunName.c_str(), folders.Run, AT_REMOVEDIR);
}

// Whether the run's folder is gone: its name no longer names it (nothing stands there, or another
// file), or its held descriptor answers as one removed does through FUSE (ENOENT) or NFS
// (ESTALE). A look that fails tells nothing.
bool RunFolderGone(const PublishCalls& calls, const PublishFolders& folders) {
    struct stat named {};
    if (calls.Status(folders.Extract, folders.RunName.c_str(), &named) != 0) return errno == ENOENT;
    struct stat held {};
    if (calls.StatusOpen(folders.Run, &held) != 0) return false;
    return IdentityOfStatus(held) != IdentityOfStatus(named);
}

}  // namespace

bool LetGoOfRunFolder(const PublishFolders& folders) {
    if (RemovedTheRunFolder(folders)) return true;
    const int error = errno;
    if (RunFolderGone(folders.Calls, folders)) return true;
    errno = error;
    return false;
}

FinishedPublishing FinishPublishing(const PublishFolders& folders, const PublishPlan& plan,
                                    std::vector<KeptEdit>& kept) {
    const PublishCalls& calls = folders.Calls;
    FinishedPublishing done;
    const auto failed = [&](StoreFailure failure) {
        done.Failure = std::move(failure);
        return done;
    };
    // A file changed since it was judged is kept aside under the name past the highest kept copy now.
    OutputReadings unread;
    DiskPublishView view(calls, folders.Output, folders.Run, unread);
    // A copy kept changes the output folder, a failure after it moved included; so does an empty
    // file reserving a name that stays.
    const auto keepAside = [&](const KeptEdit& keep) {
        const std::size_t keptBefore = kept.size();
        bool reserved = false;
        auto failure = KeepAside(folders, keep, kept, reserved);
        done.Moved = done.Moved || !failure || kept.size() > keptBefore || reserved;
        return failure;
    };
    for (const PublishPlan::Move& move : plan.Moves) {
        if (move.KeepFirst)
            if (auto failure = keepAside(*move.KeepFirst)) return failed(std::move(*failure));
        // The tool's own file in the way is replaced only while it stands as judged: one a user
        // saved since is kept. Any other name is moved into without replacing what stands there.
        bool replace = false;
        if (move.Judged) {
            const Look<StandingFile> now = StandingAt(calls, folders.Output, move.Name);
            if (now.Failed())
                return failed({"publish", folders.OutputPath + "/" + move.Name, SystemReason(now.Error())});
            replace = now.Present() && *now == *move.Judged;
            if (now.Present() && !replace)
                if (auto failure = keepAside(EditedSinceJudged(view, move.Name))) return failed(std::move(*failure));
        }
        // Every file planned stands in the run's folder: one gone since was not moved in. The run's
        // own file standing there already (moved by a link whose old name stayed) is in place: its
        // name in the run's folder goes.
        if (replace && move.Own && move.Judged->Identity == *move.Own) {
            if (calls.Unlink(folders.Run, move.Name.c_str(), 0) != 0 && errno != ENOENT)
                return failed({"remove", ShownPath(folders, move.Name), SystemReason(errno)});
        } else if (replace) {
            if (calls.Rename(folders.Run, move.Name.c_str(), folders.Output, move.Name.c_str()) != 0)
                return failed({"publish", folders.OutputPath + "/" + move.Name, SystemReason(errno)});
        } else {
            bool placed = false, reserved = false;
            auto failure = MoveInWithoutReplacing(folders, view, move.Name, keepAside, placed, reserved);
            done.Moved = done.Moved || placed || reserved;
            if (placed) ++done.InPlace;
            if (failure) return failed(std::move(*failure));
            continue;
        }
        done.Moved = true;
        ++done.InPlace;
    }
    for (const PublishPlan::Stale& stale : plan.Stales) {
        if (stale.Keep) {
            if (auto failure = keepAside(*stale.Keep)) return failed(std::move(*failure));
            continue;
        }
        // Only the file judged, as it was judged: one changed or put there since stays.
        const Look<StandingFile> now = StandingAt(calls, folders.Output, stale.Name);
        if (now.Failed()) return failed(SystemFailure("read", folders.OutputPath + "/" + stale.Name, now.Error()));
        if (now.Absent() || *now != stale.Judged) continue;
        if (calls.Unlink(folders.Output, stale.Name.c_str(), 0) != 0 && errno != ENOENT)
            return failed({"remove", folders.OutputPath + "/" + stale.Name, SystemReason(errno)});
    }
    if (auto unlike = UnlikeTheRunsFile(folders, plan)) return failed(std::move(*unlike));
    if (calls.Rename(folders.Run, kWrittenRecordName, folders.Output, kWrittenRecordName) != 0)
        return failed({"publish", folders.OutputPath + "/" + kWrittenRecordName, SystemReason(errno)});
    done.Moved = true;
    if (calls.SyncFolder(folders.Output) != 0) return failed({"write", folders.OutputPath, SystemReason(errno)});
    return done;
}

namespace {

// FAT keeps times in steps of 2 seconds: a time read after a remount may lie that far below the
// one the system gave the file before.
constexpr std::int64_t kCoarsestTimeStep = 2;

// Whether the file standing at a kept name is the copy the record names: the bytes kept, by their
// size and checksum; a copy kept without a checksum by its size and time of change. Its identity
// says nothing: a remount renumbers a stick's files. The failed look, when the copy cannot be read.
Look<bool> IsTheKeptCopy(const PublishFolders& folders, const RecordedKeep& keep, const StandingFile& copy) {
    if (copy.Type != StandingFile::Kind::Regular || copy.Size != keep.Size) return Look<bool>::Found(false);
    if (!keep.Checksum) {
        const std::int64_t apart = copy.Modified.Seconds - keep.ModifiedSeconds;
        return Look<bool>::Found(apart > -kCoarsestTimeStep && apart < kCoarsestTimeStep);
    }
    const UniqueFd fd(folders.Calls.OpenToRead(folders.Output, keep.Edit.KeptAs.c_str()));
    if (!fd.Valid()) return Look<bool>::FailedWith(errno);
    const std::optional<FileStamp> stamp = StampOfFile(fd.Get(), folders.Calls);
    if (!stamp) return Look<bool>::FailedWith(errno);
    return Look<bool>::Found(*stamp == FileStamp{keep.Size, *keep.Checksum});
}

}  // namespace

Look<std::vector<KeptEdit>> KeptCopiesStanding(const PublishFolders& folders, const OutputRecord& record) {
    std::vector<KeptEdit> standing;
    for (const RecordedKeep& keep : record.Kept) {
        const Look<StandingFile> copy = StandingAt(folders.Calls, folders.Output, keep.Edit.KeptAs);
        if (copy.Failed()) return Look<std::vector<KeptEdit>>::FailedWith(copy.Error());
        if (copy.Absent()) continue;
        const Look<bool> kept = IsTheKeptCopy(folders, keep, *copy);
        if (kept.Failed()) return Look<std::vector<KeptEdit>>::FailedWith(kept.Error());
        if (*kept) standing.push_back(keep.Edit);
    }
    return Look<std::vector<KeptEdit>>::Found(std::move(standing));
}

namespace {

// A copy kept aside by a link whose old name then stayed stands at both names: the old one goes,
// while it still names the kept file, so the completion does not keep that file a second time.
std::optional<StoreFailure> LetGoOfKeptFilesOldNames(const PublishFolders& folders,
                                                     const std::vector<KeptEdit>& standing) {
    for (const KeptEdit& keep : standing) {
        const UniqueFd copy(folders.Calls.OpenToRead(folders.Output, keep.KeptAs.c_str()));
        if (!copy.Valid()) return SystemFailure("read", folders.OutputPath + "/" + keep.KeptAs, errno);
        if (!RemoveWhileNamedBy(folders.Calls, folders.Output, keep.Name.c_str(), copy.Get(), 0) && errno != EEXIST)
            return SystemFailure("remove", folders.OutputPath + "/" + keep.Name, errno);
    }
    return std::nullopt;
}

// Whether a status is of an empty regular file, as a reservation is.
bool IsEmptyFile(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_size == 0; }

// The run's file of each name an empty file reserves is renamed over it, a kept name reserved is
// freed for the plan to keep the file aside under again; each only while it is still that empty
// file: whatever stands there else is the plan's to judge. The failure.
std::optional<StoreFailure> TakeOverReservations(const PublishFolders& folders,
                                                 const std::vector<Reservation>& reserved) {
    const PublishCalls& calls = folders.Calls;
    for (const Reservation& reservation : reserved) {
        const std::string path = folders.OutputPath + "/" + reservation.Name;
        if (reservation.ForKept) {
            if (!RemoveReservation(calls, folders.Output, reservation.Name.c_str(), reservation.Identity))
                return SystemFailure("remove", path, errno);
            continue;
        }
        const UniqueFd held(calls.OpenToRead(folders.Output, reservation.Name.c_str()));
        if (!held.Valid() && errno == ENOENT) continue;
        if (!held.Valid()) return SystemFailure("read", path, errno);
        struct stat info {};
        if (calls.StatusOpen(held.Get(), &info) != 0) return SystemFailure("read", path, errno);
        if (IdentityOfStatus(info) != reservation.Identity || !IsEmptyFile(info)) continue;
        if (calls.Rename(folders.Run, reservation.Name.c_str(), folders.Output, reservation.Name.c_str()) != 0)
            return SystemFailure("publish", path, errno);
    }
    return std::nullopt;
}

}  // namespace

Look<LeftPublishing> BegunToMove(const PublishFolders& folders, const OutputRecord& record,
                                 const std::optional<OutputRecord>& earlier) {
    using Found = Look<LeftPublishing>;
    const PublishCalls& calls = folders.Calls;
    LeftPublishing left;
    // A copy kept aside changed the output folder; each is looked at this once.
    const Look<std::vector<KeptEdit>> kept = KeptCopiesStanding(folders, record);
    if (kept.Failed()) return Found::FailedWith(kept.Error());
    left.Kept = *kept;
    left.Begun = !left.Kept.empty();
    const auto copyStands = [&](const KeptEdit& keep) {
        return std::find(left.Kept.begin(), left.Kept.end(), keep) != left.Kept.end();
    };
    // The written record is moved in last, the run's files from the first move on.
    const Look<struct stat> written = StatusOf(calls, folders.Run, kWrittenRecordName);
    if (written.Failed()) return Found::FailedWith(written.Error());
    left.Begun = left.Begun || written.Absent();
    for (const std::string& name : record.Names) {
        const Look<struct stat> inRun = StatusOf(calls, folders.Run, name.c_str());
        if (inRun.Failed()) return Found::FailedWith(inRun.Error());
        if (inRun.Absent()) {
            left.Begun = true;
            continue;
        }
        const Look<struct stat> inOutput = StatusOf(calls, folders.Output, name.c_str());
        if (inOutput.Failed()) return Found::FailedWith(inOutput.Error());
        if (!inOutput.Present()) continue;
        // A move by link whose old name stayed: the run's file stands in the output folder too.
        if (IdentityOfStatus(*inOutput) == IdentityOfStatus(*inRun)) {
            left.Begun = true;
            continue;
        }
        // A name moved into as a free one: none of the earlier output's, or one whose file was
        // kept aside first. An empty file there is the reservation the move made.
        const auto first = std::find_if(record.Kept.begin(), record.Kept.end(),
                                        [&](const RecordedKeep& keep) { return keep.Edit.Name == name; });
        const bool madeFree =
            first != record.Kept.end()
                ? copyStands(first->Edit)
                : !earlier || std::find(earlier->Names.begin(), earlier->Names.end(), name) == earlier->Names.end();
        if (madeFree && IsEmptyFile(*inOutput)) {
            left.Reserved.push_back({name, IdentityOfStatus(*inOutput), false});
            left.Begun = true;
        }
    }
    // A kept name reserved, the copy not made under it.
    for (const RecordedKeep& keep : record.Kept) {
        if (copyStands(keep.Edit)) continue;
        const Look<struct stat> reserved = StatusOf(calls, folders.Output, keep.Edit.KeptAs.c_str());
        if (reserved.Failed()) return Found::FailedWith(reserved.Error());
        if (!reserved.Present() || !IsEmptyFile(*reserved)) continue;
        left.Reserved.push_back({keep.Edit.KeptAs, IdentityOfStatus(*reserved), true});
        left.Begun = true;
    }
    return Found::Found(std::move(left));
}

std::optional<StoreFailure> CompletePublishing(const PublishFolders& folders, const OutputRecord& record,
                                               const LeftPublishing& left, const std::optional<OutputRecord>& earlier,
                                               const std::optional<FileIdentity>& target, OutputReadings& readings,
                                               std::vector<KeptEdit>& kept) {
    if (auto unlinked = LetGoOfKeptFilesOldNames(folders, left.Kept)) return unlinked;
    if (auto taken = TakeOverReservations(folders, left.Reserved)) return taken;
    const PublishPlan plan = PlanOf(folders, record, earlier, target, readings, Publishing::Completed);
    if (plan.Failure) return FailureOfLook(*plan.Failure, folders.OutputPath);
    // A name the run's folder no longer holds was moved in: it stands in the output folder, or the
    // publishing cannot be completed.
    for (const std::string& name : record.Names) {
        if (std::any_of(plan.Moves.begin(), plan.Moves.end(),
                        [&](const PublishPlan::Move& move) { return move.Name == name; }))
            continue;
        const Look<struct stat> standing = StatusOf(folders.Calls, folders.Output, name.c_str());
        if (standing.Failed()) return SystemFailure("read", folders.OutputPath + "/" + name, standing.Error());
        if (standing.Absent() || !S_ISREG(standing->st_mode))
            return StoreFailure{"publish", folders.OutputPath + "/" + name,
                                "gone from the run's folder and the output"};
    }
    // The written record was moved in already when the publishing was cut short at its last sync.
    const Look<struct stat> written = StatusOf(folders.Calls, folders.Run, kWrittenRecordName);
    if (written.Failed()) return SystemFailure("read", ShownPath(folders, kWrittenRecordName), written.Error());
    if (written.Absent())
        if (const auto unwritten =
                WriteRecordsAt(folders.Calls, folders.Run, {{kWrittenRecordName, RecordKind::Written}}, record))
            return StoreFailure{"write", ShownPath(folders, unwritten->first), SystemReason(unwritten->second)};
    return FinishPublishing(folders, plan, kept).Failure;
}

std::optional<StoreFailure> RemoveReservations(const PublishFolders& folders,
                                               const std::vector<Reservation>& reserved) {
    for (const Reservation& reservation : reserved)
        if (!RemoveReservation(folders.Calls, folders.Output, reservation.Name.c_str(), reservation.Identity))
            return SystemFailure("remove", folders.OutputPath + "/" + reservation.Name, errno);
    return std::nullopt;
}

void MarkSaid(const PublishFolders& folders, const std::vector<KeptEdit>& said) {
    const PublishCalls& calls = folders.Calls;
    // Only a publish record left needs it; a folder let go of part way holds no more than its mark.
    if (said.empty() || !StatusOf(calls, folders.Run, kPublishRecordName).Present()) return;
    std::string names;
    for (const KeptEdit& kept : said) names += kept.KeptAs + "\n";
    if (calls.Unlink(folders.Run, kSaidRecordName, 0) != 0 && errno != ENOENT) return;
    const UniqueFd file(calls.MakeFile(folders.Run, kSaidRecordName, 0600));
    if (file.Valid()) WriteAllBy(calls, file.Get(), names);
}

std::vector<std::string> SaidAlready(const PublishFolders& folders) {
    // A few names a line: more than this is no mark of this tool's.
    constexpr std::size_t kMaxSaid = 1 << 20;
    const UniqueFd file(folders.Calls.OpenToRead(folders.Run, kSaidRecordName));
    if (!file.Valid()) return {};
    std::string text;
    char chunk[4096];
    while (text.size() < kMaxSaid) {
        const ssize_t got = folders.Calls.ReadAt(file.Get(), chunk, sizeof chunk, static_cast<off_t>(text.size()));
        if (got < 0) return {};
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    std::vector<std::string> said;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        said.push_back(text.substr(at, end - at));
    return said;
}

std::optional<StoreFailure> RecordDroppedPublishing(const PublishFolders& folders, const OutputRecord& publishing,
                                                    std::optional<OutputRecord>& written, OutputReadings& readings) {
    // A publish record of an earlier version tells its files by their time, no later than its own.
    FileTime publishedAt;
    if (!publishing.Checksummed) {
        const Look<StandingFile> record = StandingAt(folders.Calls, folders.Run, kPublishRecordName);
        if (record.Failed()) return SystemFailure("read", ShownPath(folders, kPublishRecordName), record.Error());
        if (record.Present()) publishedAt = record->Modified;
    }
    DiskPublishView view(folders.Calls, folders.Output, folders.Run, readings);
    RecordAfterDropping after = RecordAfterDrop(view, publishing, written, publishedAt);
    if (after.Failure) return FailureOfLook(*after.Failure, folders.OutputPath);
    if (!after.Record) return std::nullopt;
    written = std::move(after.Record);
    const PublishCalls& calls = folders.Calls;
    if (const auto unwritten =
            WriteRecordsAt(calls, folders.Run, {{kWrittenRecordName, RecordKind::Written}}, *written))
        return StoreFailure{"write", ShownPath(folders, unwritten->first), SystemReason(unwritten->second)};
    if (calls.Rename(folders.Run, kWrittenRecordName, folders.Output, kWrittenRecordName) != 0)
        return StoreFailure{"publish", folders.OutputPath + "/" + kWrittenRecordName, SystemReason(errno)};
    if (calls.SyncFolder(folders.Output) != 0) return StoreFailure{"write", folders.OutputPath, SystemReason(errno)};
    return std::nullopt;
}

}  // namespace redere6
