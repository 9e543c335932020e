#include "platform/DiskPublishing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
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

// Whether two statuses are of one file unchanged: its identity, size and times.
bool SameStatus(const struct stat& a, const struct stat& b) {
    const auto same = [](const timespec& x, const timespec& y) {
        return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && same(a.st_mtim, b.st_mtim) &&
           same(a.st_ctim, b.st_ctim);
}

// Files synced together at most: each is open until its sync, and a run may write thousands.
constexpr std::size_t kFilesSyncedAtOnce = 64;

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
        const std::vector<int> errors = calls.SyncFiles(fds);
        for (std::size_t at = 0; at < fds.size(); ++at)
            if (at >= errors.size() || errors[at] != 0)
                return std::pair(names[first + at], SystemReason(at < errors.size() ? errors[at] : EIO));
    }
    return std::nullopt;
}

std::string InTheWayReason(const std::optional<struct stat>& info) {
    if (info && S_ISDIR(info->st_mode)) return "a folder stands in its place";
    if (info && S_ISLNK(info->st_mode)) return "a link stands in its place";
    return "a file that is no regular file stands in its place";
}

// "<name>.edited" for 1, "<name>.edited_N" after.
std::string KeptName(const std::string& name, std::uint64_t index) {
    return index == 1 ? name + ".edited" : name + ".edited_" + std::to_string(index);
}

// The N of "<name>.edited_N" ("<name>.edited" is 1) that `entry` is, ignoring case as a case-blind
// file system does; 0 when it is none.
std::uint64_t KeptIndexOf(std::string_view entry, const std::string& name) {
    const std::string base = name + ".edited";
    if (entry.size() < base.size() || !EqualIgnoringAsciiCase(entry.substr(0, base.size()), base)) return 0;
    const std::string_view rest = entry.substr(base.size());
    if (rest.empty()) return 1;
    // At most 18 digits: the next number always fits.
    if (rest.size() < 2 || rest.size() > 19 || rest[0] != '_') return 0;
    std::uint64_t index = 0;
    for (const char c : rest.substr(1)) {
        if (c < '0' || c > '9') return 0;
        index = index * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return index;
}

// The names files are kept under, chosen from one listing of the output folder: the number past
// the highest kept copy of the name that stands there or was chosen before, without a cap, so one
// is always found.
class KeptNames {
public:
    explicit KeptNames(std::vector<std::string> entries) : taken_(std::move(entries)) {}
    std::string For(const std::string& name) {
        std::uint64_t highest = 0;
        for (const std::string& entry : taken_) highest = std::max(highest, KeptIndexOf(entry, name));
        taken_.push_back(KeptName(name, highest + 1));
        return taken_.back();
    }

private:
    std::vector<std::string> taken_;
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

// The earlier record's name of the file at `name`: its own, or one that equals it ignoring case,
// which a case-blind file system takes for it (whatever identity it gives each spelling), unless
// the folder's `entries` list both spellings: then they are two files.
const std::string* RecordedNameOf(const std::string& name, const OutputRecord& earlier,
                                  const std::vector<std::string>& entries) {
    if (const auto own = std::find(earlier.Names.begin(), earlier.Names.end(), name); own != earlier.Names.end())
        return &*own;
    const auto other = std::find_if(earlier.Names.begin(), earlier.Names.end(), [&](const std::string& recorded) {
        return EqualIgnoringAsciiCase(recorded, name);
    });
    if (other == earlier.Names.end()) return nullptr;
    const auto listed = [&](const std::string& spelling) {
        return std::find(entries.begin(), entries.end(), spelling) != entries.end();
    };
    return listed(name) && listed(*other) ? nullptr : &*other;
}

// Whether the file was changed after the written record of its folder was: a record of an earlier
// version keeps no stamps (or none this version can compare), and its files were all written before it. A time equal to
// the record's is not after it: a file system that keeps times in 2 seconds (FAT) gives the last files written the
// record's own.
bool ChangedAfterRecord(const PublishCalls& calls, int outputFd, const struct stat& info) {
    const auto record = StatusAt(calls, outputFd, kWrittenRecordName);
    if (!record) return true;
    const timespec& file = info.st_mtim;
    const timespec& written = record->st_mtim;
    return file.tv_sec != written.tv_sec ? file.tv_sec > written.tv_sec : file.tv_nsec > written.tv_nsec;
}

// Why the regular file at `name` (of status `info`) is kept aside rather than replaced or removed:
// a file no run of this tool wrote there (every one, when the folder has no record), one the
// earlier run wrote that a user changed since, or one that cannot be read to tell (with the
// system's reason); none when it may go. Only a file of the recorded size is read.
std::optional<KeptEdit> KeptFor(const PublishCalls& calls, int outputFd, const std::string& name,
                                const struct stat& info, const std::optional<OutputRecord>& earlier,
                                const std::vector<std::string>& entries, OutputReadings& readings) {
    const std::string* recorded = earlier ? RecordedNameOf(name, *earlier, entries) : nullptr;
    if (!recorded) return KeptEdit{name, {}, KeptEdit::Why::NotWritten, {}};
    const auto stamp = earlier->Stamps.find(*recorded);
    bool edited = false;
    if (stamp != earlier->Stamps.end() && stamp->second.Size != static_cast<std::uint64_t>(info.st_size)) {
        edited = true;
    } else if (stamp == earlier->Stamps.end() || !earlier->Checksummed) {
        edited = ChangedAfterRecord(calls, outputFd, info);
    } else {
        const OutputReadings::Reading& now = readings.Of(calls, outputFd, name, info);
        if (!now.Stamp) return KeptEdit{name, {}, KeptEdit::Why::Unreadable, SystemReason(now.Error)};
        edited = *now.Stamp != stamp->second;
    }
    return edited ? std::optional(KeptEdit{name, {}, KeptEdit::Why::Edited, {}}) : std::nullopt;
}

// Steps 2 and 3 for what is left of the record's publishing: the file in the way of each name
// still to move in and the earlier record's files this run does not write, judged now.
PublishPlan PlanOf(const PublishFolders& folders, const OutputRecord& record,
                   const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                   OutputReadings& readings) {
    const PublishCalls& calls = folders.Calls;
    PublishPlan plan;
    const std::vector<std::string> entries = EntryNamesAt(folders.Output);
    KeptNames keptNames(entries);
    const auto keep = [&](std::optional<KeptEdit> why) {
        if (why) why->KeptAs = keptNames.For(why->Name);
        return why;
    };
    // The run's files keep their identity as they are moved in.
    std::set<std::pair<std::uint64_t, std::uint64_t>> published;
    for (const std::string& name : record.Names) {
        // A name the run's folder no longer holds was moved in before the publishing was cut short.
        const auto own = StatusAt(calls, folders.Run, name);
        if (!own) continue;
        published.emplace(own->st_dev, own->st_ino);
        PublishPlan::Move move{name, std::nullopt};
        if (const auto there = StatusAt(calls, folders.Output, name); there && S_ISREG(there->st_mode))
            move.KeepFirst = keep(KeptFor(calls, folders.Output, name, *there, earlier, entries, readings));
        plan.Moves.push_back(std::move(move));
    }
    if (!earlier) return plan;
    for (const std::string& name : earlier->Names) {
        // A name that equals a published one ignoring case may lead to it (a case-blind file
        // system): it is never removed, and where names are told apart it stays as one stale file.
        if (name.starts_with('.') ||
            std::any_of(record.Names.begin(), record.Names.end(),
                        [&](const std::string& written) { return EqualIgnoringAsciiCase(written, name); }))
            continue;
        const auto info = StatusAt(calls, folders.Output, name);
        // A link is never one the tool made: whoever put it there keeps it.
        if (!info || !S_ISREG(info->st_mode)) continue;
        // The target itself is only read, whatever name it has in the folder.
        const FileIdentity identity = IdentityOfStatus(*info);
        if ((target && identity == *target) || published.count({identity.Device, identity.Inode})) continue;
        plan.Stales.push_back(
            {name, keep(KeptFor(calls, folders.Output, name, *info, earlier, entries, readings)), *info});
    }
    return plan;
}

}  // namespace

const OutputReadings::Reading& OutputReadings::Of(const PublishCalls& calls, int folderFd, const std::string& name,
                                                  const struct stat& info) {
    const Key key{static_cast<std::uint64_t>(info.st_dev),
                  static_cast<std::uint64_t>(info.st_ino),
                  static_cast<std::uint64_t>(info.st_size),
                  info.st_mtim.tv_sec,
                  info.st_mtim.tv_nsec,
                  info.st_ctim.tv_sec,
                  info.st_ctim.tv_nsec};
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
    const std::vector<int> errors = calls.SyncFiles(fds);
    for (std::size_t at = 0; at < kinds.size(); ++at)
        if (at >= errors.size() || errors[at] != 0)
            return std::pair(kinds[at].first, at < errors.size() ? errors[at] : EIO);
    return std::nullopt;
}

std::optional<std::string> NameInTheWay(const PublishFolders& folders, const OutputRecord& record) {
    const PublishCalls& calls = folders.Calls;
    for (const std::string& name : record.Names) {
        if (!StatusAt(calls, folders.Run, name)) continue;
        if (const auto there = StatusAt(calls, folders.Output, name); there && !S_ISREG(there->st_mode)) return name;
    }
    if (const auto there = StatusAt(calls, folders.Output, kWrittenRecordName); there && !S_ISREG(there->st_mode))
        return kWrittenRecordName;
    return std::nullopt;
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
            calls, folders.Run, {{kPublishRecordName, RecordKind::Publish}, {kWrittenRecordName, RecordKind::Written}},
            record))
        return failed({"write", folders.RunPath + "/" + unwritten->first, SystemReason(unwritten->second)});
    TellStep(steps, std::string("sync ") + kPublishRecordName);
    TellStep(steps, std::string("sync ") + kWrittenRecordName);
    if (calls.SyncFolder(folders.Run) != 0) return failed({"write", folders.RunPath, SystemReason(errno)});
    TellStep(steps, "sync run folder");
    return {std::move(record), std::move(plan), std::nullopt};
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
        const auto now = StatusAt(calls, folders.Output, stale.Name);
        if (!now || !SameStatus(*now, stale.Judged)) continue;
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
    calls.Unlink(folders.Run, kPublishRecordName, 0);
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
    std::vector<KeptEdit> edited;
    if (!earlier) return edited;
    const std::vector<std::string> entries = EntryNamesAt(outputFd);
    KeptNames keptNames(entries);
    for (const std::string& name : earlier->Names) {
        const auto info = StatusAt(calls, outputFd, name);
        if (!info || !S_ISREG(info->st_mode)) continue;
        if (auto why = KeptFor(calls, outputFd, name, *info, earlier, entries, readings)) {
            why->KeptAs = keptNames.For(name);
            edited.push_back(std::move(*why));
        }
    }
    return edited;
}

}  // namespace redere6
