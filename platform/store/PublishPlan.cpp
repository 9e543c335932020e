#include "platform/store/PublishPlan.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

namespace {

// The looks of one plan, through the view: the first that fails is kept as the plan's failure, and
// the plan that follows is never carried out, so what such a look gives back decides nothing.
class Looks {
public:
    Looks(PublishView& view, Publishing publishing) : view_(view), publishing_(publishing) {}
    std::optional<StandingFile> Output(const std::string& name) {
        const Look<StandingFile> standing = view_.InOutput(name);
        if (standing.Failed()) Fail(FailedLook::Folder::Output, name, standing.Error());
        return standing.Present() ? std::optional(*standing) : std::nullopt;
    }
    // The run's file; in a fresh publishing each one must stand there.
    std::optional<FileIdentity> Run(const std::string& name) {
        const Look<FileIdentity> own = view_.InRun(name);
        if (own.Failed() || (own.Absent() && publishing_ == Publishing::Fresh))
            Fail(FailedLook::Folder::Run, name, own.Failed() ? own.Error() : ENOENT);
        return own.Present() ? std::optional(*own) : std::nullopt;
    }
    std::vector<std::string> OutputEntries() {
        const Look<std::vector<std::string>> entries = view_.OutputEntries();
        if (!entries.Present()) Fail(FailedLook::Folder::Output, {}, entries.Failed() ? entries.Error() : ENOENT);
        return entries.Present() ? *entries : std::vector<std::string>{};
    }
    // A file whose mode refuses this user is kept whole as unreadable; any other error reading it
    // is a failed look, which the file would otherwise be kept aside for without an edit in it.
    StampReading StampOf(const std::string& name, const StandingFile& file) {
        StampReading now = view_.StampOf(name, file);
        if (!now.Stamp && now.Error != EACCES && now.Error != EPERM) Fail(FailedLook::Folder::Output, name, now.Error);
        return now;
    }
    const std::optional<FailedLook>& Failure() const { return failure_; }

private:
    void Fail(FailedLook::Folder in, const std::string& name, int error) {
        if (!failure_) failure_ = FailedLook{in, name, error};
    }
    PublishView& view_;
    Publishing publishing_;
    std::optional<FailedLook> failure_;
};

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

// The spelling the folder lists of `name`: its own, else the one that equals it ignoring case (a
// case-blind file system), else `name`. A file is read by the spelling listed: a FUSE driver may go
// on serving, under a spelling it no longer lists, the bytes of the file a rename replaced.
const std::string& ListedSpelling(const std::string& name, const std::vector<std::string>& entries) {
    if (std::find(entries.begin(), entries.end(), name) != entries.end()) return name;
    const auto other = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& entry) { return EqualIgnoringAsciiCase(entry, name); });
    return other != entries.end() ? *other : name;
}

// Whether the file was changed after the written record of its folder was: a record of an earlier
// version keeps no stamps (or none this version can compare), and its files were all written
// before it. A time equal to the record's is not after it: a file system that keeps times in 2
// seconds (FAT) gives the last files written the record's own.
bool ChangedAfterRecord(Looks& view, const StandingFile& file) {
    const auto record = view.Output(kWrittenRecordName);
    return !record || file.Modified > record->Modified;
}

// Why the regular file at `name` (standing as `file`) is kept aside rather than replaced or
// removed, or none when it may go. Only a file of the recorded size is read.
std::optional<KeptEdit> KeptFor(Looks& view, const std::string& name, const StandingFile& file,
                                const std::optional<OutputRecord>& earlier, const std::vector<std::string>& entries) {
    const std::string* recorded = earlier ? RecordedNameOf(name, *earlier, entries) : nullptr;
    if (!recorded) return KeptEdit{name, {}, KeptEdit::Why::NotWritten, {}};
    const auto stamp = earlier->Stamps.find(*recorded);
    bool edited = false;
    if (stamp != earlier->Stamps.end() && stamp->second.Size != file.Size) {
        edited = true;
    } else if (stamp == earlier->Stamps.end() || !earlier->Checksummed) {
        edited = ChangedAfterRecord(view, file);
    } else {
        const StampReading now = view.StampOf(ListedSpelling(name, entries), file);
        if (!now.Stamp) return KeptEdit{name, {}, KeptEdit::Why::Unreadable, SystemReason(now.Error)};
        edited = *now.Stamp != stamp->second;
    }
    return edited ? std::optional(KeptEdit{name, {}, KeptEdit::Why::Edited, {}}) : std::nullopt;
}

// Whether the output folder holds `stale` and `published`, two spellings of one name, as two files:
// it lists both, or finds the one and not the other. A case-blind file system lists one spelling
// and finds either, whatever number its driver gives each.
bool TwoFiles(Looks& view, const std::vector<std::string>& entries, const std::string& stale,
              const std::string& published) {
    const auto listed = [&](const std::string& spelling) {
        return std::find(entries.begin(), entries.end(), spelling) != entries.end();
    };
    if (listed(stale) && listed(published)) return true;
    return view.Output(stale) && !view.Output(published);
}

bool IsRegular(const std::optional<StandingFile>& standing) {
    return standing && standing->Type == StandingFile::Kind::Regular;
}

}  // namespace

std::string KeptName(const std::string& name, std::uint64_t index) {
    return index == 1 ? name + ".edited" : name + ".edited_" + std::to_string(index);
}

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

NameInTheWayLook NameInTheWay(PublishView& view, const OutputRecord& record, Publishing publishing) {
    Looks looks(view, publishing);
    for (const std::string& name : record.Names) {
        if (!looks.Run(name)) {
            if (looks.Failure()) return {std::nullopt, looks.Failure()};
            continue;
        }
        const auto there = looks.Output(name);
        if (looks.Failure()) return {std::nullopt, looks.Failure()};
        if (there && !IsRegular(there)) return {name, std::nullopt};
    }
    const auto there = looks.Output(kWrittenRecordName);
    if (looks.Failure()) return {std::nullopt, looks.Failure()};
    if (there && !IsRegular(there)) return {kWrittenRecordName, std::nullopt};
    return {};
}

std::string InTheWayReason(const Look<StandingFile>& standing) {
    if (standing.Present() && standing->Type == StandingFile::Kind::Folder) return InItsPlace(InTheWay::Folder);
    if (standing.Present() && standing->Type == StandingFile::Kind::Link) return InItsPlace(InTheWay::Link);
    return InItsPlace(InTheWay::OtherFile);
}

PublishPlan PlanPublishing(PublishView& lookedAt, const OutputRecord& record,
                           const std::optional<OutputRecord>& earlier, const std::optional<FileIdentity>& target,
                           Publishing publishing) {
    Looks view(lookedAt, publishing);
    PublishPlan plan;
    const auto failed = [&] {
        PublishPlan none;
        none.Failure = view.Failure();
        return none;
    };
    const std::vector<std::string> entries = view.OutputEntries();
    KeptNames keptNames(entries);
    // The next claim knows a copy by the checksum of the bytes kept: only a file kept aside is read
    // for it (once, if its judging read it already), and one this user may not read is known by its
    // size and time alone.
    const auto keep = [&](std::optional<KeptEdit> why, const StandingFile& there) {
        if (!why) return why;
        why->KeptAs = keptNames.For(why->Name);
        const StampReading kept = why->Reason == KeptEdit::Why::Unreadable
                                      ? StampReading{}
                                      : view.StampOf(ListedSpelling(why->Name, entries), there);
        plan.Keeps.push_back({*why, kept.Stamp ? kept.Stamp->Size : there.Size,
                              kept.Stamp ? std::optional(kept.Stamp->Checksum) : std::nullopt, there.Modified.Seconds,
                              there.Modified.Nanoseconds});
        return why;
    };
    // The run's files keep their identity as they are moved in.
    std::set<std::pair<std::uint64_t, std::uint64_t>> published;
    for (const std::string& name : record.Names) {
        // A name the run's folder no longer holds was moved in before the publishing was cut short.
        const auto own = view.Run(name);
        if (view.Failure()) return failed();
        if (!own) continue;
        published.emplace(own->Device, own->Inode);
        PublishPlan::Move move{name, std::nullopt, own, std::nullopt};
        if (const auto there = view.Output(name); IsRegular(there)) {
            // The run's own file stands there already when a move by link was cut short before
            // its old name went: it is replaced by itself.
            if (there->Identity != *own) move.KeepFirst = keep(KeptFor(view, name, *there, earlier, entries), *there);
            if (!move.KeepFirst) move.Judged = there;
        }
        if (view.Failure()) return failed();
        plan.Moves.push_back(std::move(move));
    }
    if (!earlier) return view.Failure() ? failed() : plan;
    for (const std::string& name : earlier->Names) {
        // A name that equals a published one ignoring case may lead to it (a case-blind file
        // system): it is judged as a stale file only where the folder holds the two as two files.
        const auto spelled = std::find_if(record.Names.begin(), record.Names.end(), [&](const std::string& written) {
            return EqualIgnoringAsciiCase(written, name);
        });
        if (name.starts_with('.') ||
            (spelled != record.Names.end() && (*spelled == name || !TwoFiles(view, entries, name, *spelled))))
            continue;
        const auto there = view.Output(name);
        // A link is never one the tool made: whoever put it there keeps it.
        if (!IsRegular(there)) continue;
        // The target itself is only read, whatever name it has in the folder.
        const FileIdentity& identity = there->Identity;
        if ((target && identity == *target) || published.count({identity.Device, identity.Inode})) continue;
        plan.Stales.push_back({name, keep(KeptFor(view, name, *there, earlier, entries), *there), *there});
    }
    return view.Failure() ? failed() : plan;
}

RecordAfterDropping RecordAfterDrop(PublishView& lookedAt, const OutputRecord& publishing,
                                    const std::optional<OutputRecord>& earlier, FileTime publishedAt) {
    Looks view(lookedAt, Publishing::Completed);
    OutputRecord record = earlier ? *earlier : OutputRecord{publishing.TargetFileName, {}, {}};
    // An earlier version's stamps cannot be written as this version's: its files are judged now by
    // its own rule and recorded as judged, an edit under a size its bytes do not have (an edit it
    // stays), the others without a stamp (judged by time, and each is older than the new record).
    if (earlier && !earlier->Checksummed) {
        record.Stamps.clear();
        record.Checksummed = true;
        for (const std::string& name : earlier->Names)
            if (const auto there = view.Output(name); IsRegular(there) && KeptFor(view, name, *there, earlier, {}))
                record.Stamps[name] = FileStamp{there->Size + 1, 0};
    }
    bool added = false;
    for (const std::string& name : publishing.Names) {
        const auto stamp = publishing.Stamps.find(name);
        const bool checksummed = publishing.Checksummed && stamp != publishing.Stamps.end();
        if (const auto recorded = record.Stamps.find(name);
            checksummed && recorded != record.Stamps.end() && recorded->second == stamp->second)
            continue;
        const auto there = view.Output(name);
        if (!IsRegular(there) || (stamp != publishing.Stamps.end() && there->Size != stamp->second.Size)) continue;
        if (checksummed) {
            const StampReading now = view.StampOf(name, *there);
            if (!now.Stamp || *now.Stamp != stamp->second) continue;
            record.Stamps[name] = stamp->second;
        } else {
            // An earlier version's publishing cannot be compared by checksum: a file of its size
            // no later than its record is its own, judged by time from now on.
            if (there->Modified > publishedAt) continue;
            record.Stamps.erase(name);
        }
        if (std::find(record.Names.begin(), record.Names.end(), name) == record.Names.end())
            record.Names.insert(std::upper_bound(record.Names.begin(), record.Names.end(), name), name);
        added = true;
    }
    // A file that could not be looked at would be judged by the earlier record alone, and told
    // for an edit: the failure is said instead.
    if (view.Failure()) return {{}, view.Failure()};
    if (!added) return {};
    return {std::move(record), {}};
}

KeptEdit EditedSinceJudged(PublishView& lookedAt, const std::string& name) {
    // Without a listing the first kept name is tried: keeping aside never replaces, and goes on
    // to the next free name.
    Looks view(lookedAt, Publishing::Completed);
    return {name, KeptNames(view.OutputEntries()).For(name), KeptEdit::Why::Edited, {}};
}

ForeseenEdits EditedOutputs(PublishView& lookedAt, const std::optional<OutputRecord>& earlier) {
    ForeseenEdits foreseen;
    if (!earlier) return foreseen;
    // Only the output folder is looked at.
    Looks view(lookedAt, Publishing::Completed);
    const std::vector<std::string> entries = view.OutputEntries();
    KeptNames keptNames(entries);
    for (const std::string& name : earlier->Names) {
        const auto there = view.Output(name);
        if (!IsRegular(there)) continue;
        if (auto why = KeptFor(view, name, *there, earlier, entries)) {
            why->KeptAs = keptNames.For(name);
            foreseen.Edited.push_back(std::move(*why));
        }
    }
    if (view.Failure()) return {{}, view.Failure()};
    return foreseen;
}

}  // namespace redere6
