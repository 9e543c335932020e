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

// Moves the file aside to the name chosen for it (the next free one if another file took that
// meanwhile), never over another file, and adds it to `kept`; one gone meanwhile is left gone. The
// failure.
std::optional<StoreFailure> KeepAside(const PublishFolders& folders, KeptEdit keep, std::vector<KeptEdit>& kept) {
    std::uint64_t index = std::max<std::uint64_t>(KeptIndexOf(keep.KeptAs, keep.Name), 1);
    for (int tried = 0; tried < kMaxCopiesMadeMeanwhile; ++tried, ++index) {
        keep.KeptAs = KeptName(keep.Name, index);
        const MoveResult moved =
            MoveWithoutReplacing(folders.Calls, folders.Output, keep.Name.c_str(), folders.Output, keep.KeptAs.c_str());
        if (moved.Moved) {
            kept.push_back(keep);
            if (moved.Error != 0) return SystemFailure("publish", folders.OutputPath + "/" + keep.Name, moved.Error);
            return std::nullopt;
        }
        if (moved.Error == ENOENT) return std::nullopt;
        if (moved.Error != EEXIST) return SystemFailure("publish", folders.OutputPath + "/" + keep.Name, moved.Error);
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
// a failure after it moved included.
template <typename KeepAsideFn>
std::optional<StoreFailure> MoveInWithoutReplacing(const PublishFolders& folders, PublishView& view,
                                                   const std::string& name, KeepAsideFn keepAside, bool& placed) {
    for (int tried = 0; tried < kMaxCopiesMadeMeanwhile; ++tried) {
        const MoveResult move =
            MoveWithoutReplacing(folders.Calls, folders.Run, name.c_str(), folders.Output, name.c_str());
        const std::string path = folders.OutputPath + "/" + name;
        placed = move.Moved;
        if (move.Moved)
            return move.Error != 0 ? std::optional(SystemFailure("publish", path, move.Error)) : std::nullopt;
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

bool LetGoOfRunFolder(const PublishFolders& folders) {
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
    // A copy kept changes the output folder, a failure after it moved included.
    const auto keepAside = [&](const KeptEdit& keep) {
        const std::size_t keptBefore = kept.size();
        auto failure = KeepAside(folders, keep, kept);
        done.Moved = done.Moved || !failure || kept.size() > keptBefore;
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
            bool placed = false;
            auto failure = MoveInWithoutReplacing(folders, view, move.Name, keepAside, placed);
            done.Moved = done.Moved || placed;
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
    // Published: a run folder that cannot go now keeps its mark, and the next claim removes it.
    LetGoOfRunFolder(folders);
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
std::optional<StoreFailure> LetGoOfKeptFilesOldNames(const PublishFolders& folders, const OutputRecord& record) {
    const Look<std::vector<KeptEdit>> standing = KeptCopiesStanding(folders, record);
    if (standing.Failed()) return SystemFailure("read", folders.OutputPath, standing.Error());
    for (const KeptEdit& keep : *standing) {
        const UniqueFd copy(folders.Calls.OpenToRead(folders.Output, keep.KeptAs.c_str()));
        if (!copy.Valid()) return SystemFailure("read", folders.OutputPath + "/" + keep.KeptAs, errno);
        if (!RemoveWhileNamedBy(folders.Calls, folders.Output, keep.Name.c_str(), copy.Get(), 0) && errno != EEXIST)
            return SystemFailure("remove", folders.OutputPath + "/" + keep.Name, errno);
    }
    return std::nullopt;
}

}  // namespace

Look<bool> BegunToMove(const PublishFolders& folders, const OutputRecord& record) {
    // The written record is moved in last, the run's files from the first move on.
    std::vector<std::string> names{kWrittenRecordName};
    names.insert(names.end(), record.Names.begin(), record.Names.end());
    std::map<std::string, FileIdentity> inRun;
    for (const std::string& name : names) {
        const Look<struct stat> standing = StatusOf(folders.Calls, folders.Run, name.c_str());
        if (standing.Failed()) return Look<bool>::FailedWith(standing.Error());
        if (standing.Absent()) return Look<bool>::Found(true);
        inRun[name] = IdentityOfStatus(*standing);
    }
    // A move by link whose old name stayed: the run's file stands in the output folder too.
    for (const std::string& name : record.Names) {
        const Look<struct stat> standing = StatusOf(folders.Calls, folders.Output, name.c_str());
        if (standing.Failed()) return Look<bool>::FailedWith(standing.Error());
        if (standing.Present() && IdentityOfStatus(*standing) == inRun[name]) return Look<bool>::Found(true);
    }
    // A file kept aside before any move in.
    const Look<std::vector<KeptEdit>> kept = KeptCopiesStanding(folders, record);
    if (kept.Failed()) return Look<bool>::FailedWith(kept.Error());
    return Look<bool>::Found(!kept->empty());
}

std::optional<StoreFailure> CompletePublishing(const PublishFolders& folders, const OutputRecord& record,
                                               const std::optional<OutputRecord>& earlier,
                                               const std::optional<FileIdentity>& target, OutputReadings& readings,
                                               std::vector<KeptEdit>& kept) {
    if (auto unlinked = LetGoOfKeptFilesOldNames(folders, record)) return unlinked;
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
