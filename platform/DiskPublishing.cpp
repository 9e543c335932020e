#include "platform/DiskPublishing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileAt.h"
#include "platform/FileStamps.h"
#include "platform/RegularFileAt.h"
#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

std::optional<struct stat> StatusAt(const PublishCalls& calls, int folderFd, const std::string& name) {
    struct stat info {};
    if (calls.Status(folderFd, name.c_str(), &info) != 0) return std::nullopt;
    return info;
}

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

std::optional<StandingFile> StandingAt(const PublishCalls& calls, int folderFd, const std::string& name) {
    const auto info = StatusAt(calls, folderFd, name);
    if (!info) return std::nullopt;
    return StandingOf(*info);
}

// Files synced together at most: each is open until its sync, and a run may write thousands.
constexpr std::size_t kFilesSyncedAtOnce = 64;

// Syncs the open files together; the place of the first that could not, in the order given, with
// the system's error.
std::optional<std::pair<std::size_t, int>> FirstUnsynced(const PublishCalls& calls, const std::vector<int>& fds) {
    const std::vector<int> errors = calls.SyncFiles(fds);
    for (std::size_t at = 0; at < fds.size(); ++at)
        if (at >= errors.size() || errors[at] != 0) return std::pair(at, at < errors.size() ? errors[at] : EIO);
    return std::nullopt;
}

// Makes the run's files reach the disk, many at once; the first that could not, in the order
// given, with the reason.
std::optional<std::pair<std::string, std::string>> UnsyncedOf(const PublishCalls& calls, int runFd,
                                                              const std::vector<std::string>& names) {
    for (std::size_t first = 0; first < names.size(); first += kFilesSyncedAtOnce) {
        const std::size_t end = std::min(names.size(), first + kFilesSyncedAtOnce);
        std::vector<UniqueFd> files;
        std::vector<int> fds;
        for (std::size_t at = first; at < end; ++at) {
            files.emplace_back(calls.OpenToRead(runFd, names[at].c_str()));
            if (!files.back().Valid()) return std::pair(names[at], SystemReason(errno));
            fds.push_back(files.back().Get());
        }
        if (const auto unsynced = FirstUnsynced(calls, fds))
            return std::pair(names[first + unsynced->first], SystemReason(unsynced->second));
    }
    return std::nullopt;
}

std::string InTheWayReason(const std::optional<struct stat>& info) {
    return redere6::InTheWayReason(info ? std::optional(StandingOf(*info)) : std::nullopt);
}

// The folders as a publishing's plan sees them, through the calls on their descriptors; a stamp is
// read once for each way a file stands.
class DiskPublishView final : public PublishView {
public:
    DiskPublishView(const PublishCalls& calls, int outputFd, int runFd, OutputReadings& readings)
        : calls_(calls), output_(outputFd), run_(runFd), readings_(readings) {}
    std::vector<std::string> OutputEntries() override { return EntryNamesAt(output_); }
    std::optional<StandingFile> InOutput(const std::string& name) override { return StandingAt(calls_, output_, name); }
    std::optional<FileIdentity> InRun(const std::string& name) override {
        const auto info = StatusAt(calls_, run_, name);
        if (!info) return std::nullopt;
        return IdentityOfStatus(*info);
    }
    StampReading StampOf(const std::string& name, const StandingFile& file) override {
        return readings_.Of(calls_, output_, name, file);
    }

private:
    const PublishCalls& calls_;
    int output_, run_;
    OutputReadings& readings_;
};

// Kept copies made by others between the plan and the rename are passed by, this many at most.
constexpr int kMaxCopiesMadeMeanwhile = 1000;

// Moves the file aside to the name chosen for it (the next free one if another file took that
// meanwhile), never over another file, and adds it to `kept`; one gone meanwhile is left gone. The
// failure.
std::optional<StoreFailure> KeepAside(const PublishFolders& folders, KeptEdit keep, std::vector<KeptEdit>& kept) {
    std::uint64_t index = std::max<std::uint64_t>(KeptIndexOf(keep.KeptAs, keep.Name), 1);
    for (int tried = 0; tried < kMaxCopiesMadeMeanwhile; ++tried, ++index) {
        keep.KeptAs = KeptName(keep.Name, index);
        if (folders.Calls.RenameNoReplace(folders.Output, keep.Name.c_str(), folders.Output, keep.KeptAs.c_str()) ==
            0) {
            kept.push_back(std::move(keep));
            return std::nullopt;
        }
        if (errno == ENOENT) return std::nullopt;
        if (errno != EEXIST) return StoreFailure{"publish", folders.OutputPath + "/" + keep.Name, SystemReason(errno)};
    }
    return StoreFailure{"publish", folders.OutputPath + "/" + keep.Name, "too many kept copies of one file"};
}

PublishPlan PlanOf(const PublishFolders& folders, const OutputRecord& record,
                   const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                   OutputReadings& readings) {
    DiskPublishView view(folders.Calls, folders.Output, folders.Run, readings);
    return PlanPublishing(view, record, earlier, target);
}

}  // namespace

const OutputReadings::Reading& OutputReadings::Of(const PublishCalls& calls, int folderFd, const std::string& name,
                                                  const StandingFile& file) {
    const Key key{file.Identity.Device, file.Identity.Inode, file.Size, file.Modified, file.Changed};
    if (const auto found = read_.find(key); found != read_.end()) return found->second;
    Reading reading;
    const UniqueFd fd(calls.OpenToRead(folderFd, name.c_str()));
    if (fd.Valid()) reading.Stamp = StampOfFile(fd.Get());
    if (!reading.Stamp) reading.Error = errno != 0 ? errno : EIO;
    return read_[key] = reading;
}

std::optional<std::pair<std::string, int>> WriteRecordsAt(const PublishCalls& calls, int folderFd,
                                                          const std::vector<std::pair<std::string, RecordKind>>& kinds,
                                                          const OutputRecord& record) {
    std::vector<UniqueFd> files;
    std::vector<int> fds;
    for (const auto& [name, kind] : kinds) {
        std::string reason;
        files.push_back(OpenFileAt(folderFd, name, WriteAt::Create, reason));
        if (!files.back().Valid()) return std::pair(name, errno != 0 ? errno : EIO);
        const std::string text = RecordText(kind, record);
        if (!WriteAll(files.back().Get(), text.data(), text.size())) return std::pair(name, errno);
        fds.push_back(files.back().Get());
    }
    if (const auto unsynced = FirstUnsynced(calls, fds))
        return std::pair(kinds[unsynced->first].first, unsynced->second);
    return std::nullopt;
}

std::optional<std::string> NameInTheWay(const PublishFolders& folders, const OutputRecord& record) {
    OutputReadings unread;
    DiskPublishView view(folders.Calls, folders.Output, folders.Run, unread);
    return NameInTheWay(view, record);
}

BegunPublishing BeginPublishing(const PublishFolders& folders, const std::string& targetFileName,
                                const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                                const std::map<std::string, FileStamp>& stamps, const FolderSteps& steps,
                                OutputReadings& readings) {
    const PublishCalls& calls = folders.Calls;
    const auto failed = [](StoreFailure failure) {
        return BegunPublishing{std::nullopt, std::nullopt, std::move(failure)};
    };
    // The names as the folder holds them: the run's files, nothing else was made there.
    std::vector<std::string> names = EntryNamesAt(folders.Run);
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
    std::sort(names.begin(), names.end());
    OutputRecord record{targetFileName, names, {}};
    for (const std::string& name : names) {
        const auto stamp = stamps.find(name);
        if (stamp == stamps.end()) return failed({"write", folders.RunPath + "/" + name, "not made by this run"});
        record.Stamps[name] = stamp->second;
    }
    // Durable before named: after a power loss the record never names a file the disk lost.
    if (const auto unsynced = UnsyncedOf(calls, folders.Run, names))
        return failed({"write", folders.RunPath + "/" + unsynced->first, unsynced->second});
    for (const std::string& name : names) TellStep(steps, "sync " + name);
    if (const auto blocked = NameInTheWay(folders, record))
        return failed({"publish", folders.OutputPath + "/" + *blocked,
                       InTheWayReason(StatusAt(calls, folders.Output, *blocked))});
    PublishPlan plan = PlanOf(folders, record, earlier, target, readings);
    // Both records stand whole before the first rename: after it only renames, removals and one
    // sync are left, which the next claim can do again from them.
    if (const auto unwritten = WriteRecordsAt(
            calls, folders.Run, {{kPublishDraftName, RecordKind::Publish}, {kWrittenRecordName, RecordKind::Written}},
            record))
        return failed({"write", folders.RunPath + "/" + unwritten->first, SystemReason(unwritten->second)});
    TellStep(steps, std::string("sync ") + kPublishRecordName);
    TellStep(steps, std::string("sync ") + kWrittenRecordName);
    if (calls.SyncFolder(folders.Run) != 0) return failed({"write", folders.RunPath, SystemReason(errno)});
    TellStep(steps, "sync run folder");
    return {std::move(record), std::move(plan), std::nullopt};
}

std::optional<StoreFailure> CommitPublishing(const PublishFolders& folders, const FolderSteps& steps) {
    TellStep(steps, "commit");
    const std::string recordPath = folders.RunPath + "/" + kPublishRecordName;
    if (folders.Calls.Rename(folders.Run, kPublishDraftName, folders.Run, kPublishRecordName) != 0)
        return StoreFailure{"write", recordPath, SystemReason(errno)};
    if (folders.Calls.SyncFolder(folders.Run) != 0) return StoreFailure{"write", folders.RunPath, SystemReason(errno)};
    TellStep(steps, "committed");
    return std::nullopt;
}

bool LetGoOfRunFolder(const PublishFolders& folders) {
    const PublishCalls& calls = folders.Calls;
    if (calls.Unlink(folders.Run, kPublishRecordName, 0) == 0) {
        if (calls.SyncFolder(folders.Run) != 0) return false;
    } else if (errno != ENOENT) {
        return false;
    }
    for (const std::string& name : EntryNamesAt(folders.Run)) {
        if (name == folders.RunMark || calls.Unlink(folders.Run, name.c_str(), 0) == 0 || errno != EISDIR) continue;
        // No run makes a folder there; one found is removed as a folder is.
        if (const UniqueFd inner = OpenFolderAt(folders.Run, name); inner.Valid())
            RemoveFolderAt(folders.Run, name, inner.Get());
    }
    if (!folders.RunMark.empty()) calls.Unlink(folders.Run, folders.RunMark.c_str(), 0);
    // Only the folder held: something may have been moved into its place meanwhile.
    const auto named = StatusAt(calls, folders.Extract, folders.RunName);
    if (!named) return errno == ENOENT;
    if (IdentityOf(folders.Run) != IdentityOfStatus(*named)) return false;
    return calls.Unlink(folders.Extract, folders.RunName.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

FinishedPublishing FinishPublishing(const PublishFolders& folders, const PublishPlan& plan, const FolderSteps& steps,
                                    std::vector<KeptEdit>& kept) {
    const PublishCalls& calls = folders.Calls;
    FinishedPublishing done;
    const auto failed = [&](StoreFailure failure) {
        done.Failure = std::move(failure);
        return done;
    };
    const auto keepAside = [&](const KeptEdit& keep) {
        TellStep(steps, "keep");
        auto failure = KeepAside(folders, keep, kept);
        done.Moved = done.Moved || !failure;
        return failure;
    };
    for (const PublishPlan::Move& move : plan.Moves) {
        TellStep(steps, "rename");
        if (move.KeepFirst)
            if (auto failure = keepAside(*move.KeepFirst)) return failed(std::move(*failure));
        if (calls.Rename(folders.Run, move.Name.c_str(), folders.Output, move.Name.c_str()) == 0)
            done.Moved = true;
        else if (errno != ENOENT)
            return failed({"publish", folders.OutputPath + "/" + move.Name, SystemReason(errno)});
    }
    for (const PublishPlan::Stale& stale : plan.Stales) {
        if (stale.Keep) {
            if (auto failure = keepAside(*stale.Keep)) return failed(std::move(*failure));
            continue;
        }
        // Only the file judged, as it was judged: one changed or put there since stays.
        const auto now = StandingAt(calls, folders.Output, stale.Name);
        if (!now || *now != stale.Judged) continue;
        TellStep(steps, "remove");
        if (calls.Unlink(folders.Output, stale.Name.c_str(), 0) != 0 && errno != ENOENT)
            return failed({"remove", folders.OutputPath + "/" + stale.Name, SystemReason(errno)});
    }
    TellStep(steps, "record");
    if (calls.Rename(folders.Run, kWrittenRecordName, folders.Output, kWrittenRecordName) != 0)
        return failed({"publish", folders.OutputPath + "/" + kWrittenRecordName, SystemReason(errno)});
    done.Moved = true;
    if (calls.SyncFolder(folders.Output) != 0) return failed({"write", folders.OutputPath, SystemReason(errno)});
    TellStep(steps, "sync output folder");
    TellStep(steps, "published");
    // Published: an empty run folder that cannot go now is removed by the next claim.
    // The mark goes only after the record: a run folder never stands unmarked while it holds one.
    if (calls.Unlink(folders.Run, kPublishRecordName, 0) != 0 && errno != ENOENT) return done;
    if (!folders.RunMark.empty()) calls.Unlink(folders.Run, folders.RunMark.c_str(), 0);
    calls.Unlink(folders.Extract, folders.RunName.c_str(), AT_REMOVEDIR);
    return done;
}

std::optional<StoreFailure> CompletePublishing(const PublishFolders& folders, const OutputRecord& record,
                                               const std::optional<OutputRecord>& earlier,
                                               const std::optional<FileIdentity>& target, const FolderSteps& steps,
                                               OutputReadings& readings, std::vector<KeptEdit>& kept) {
    const PublishPlan plan = PlanOf(folders, record, earlier, target, readings);
    // The written record was moved in already when the publishing was cut short at its last sync.
    if (!StatusAt(folders.Calls, folders.Run, kWrittenRecordName))
        if (const auto unwritten =
                WriteRecordsAt(folders.Calls, folders.Run, {{kWrittenRecordName, RecordKind::Written}}, record))
            return StoreFailure{"write", folders.RunPath + "/" + unwritten->first, SystemReason(unwritten->second)};
    return FinishPublishing(folders, plan, steps, kept).Failure;
}

std::vector<KeptEdit> EditedOutputs(const PublishCalls& calls, int outputFd, const std::optional<OutputRecord>& earlier,
                                    OutputReadings& readings) {
    DiskPublishView view(calls, outputFd, -1, readings);
    return EditedOutputs(view, earlier);
}

}  // namespace redere6
