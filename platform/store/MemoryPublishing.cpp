/*
 * Publishes a run's in-memory files into an output folder of a memory store by the same plan the
 * disk store follows, and foresees which recorded files such a publishing would keep aside.
 * MemoryPublishView answers the plan's questions (PlanPublishing, NameInTheWay, EditedOutputs)
 * from the store's State and the run's map. It holds references only, so the state, folder string
 * and run map must outlive it. PublishInMemory stamps each run file into a record, refuses when a
 * name is in the way, plans, asks the gate, then applies the moves, handles the stale files,
 * stores the record and empties the run.
 */
#include "platform/store/MemoryPublishing.h"

#include <set>
#include <utility>

#include "platform/store/FileStamps.h"
#include "platform/store/PublishPlan.h"

namespace redere6 {

namespace {

// Stamps a whole string in one Add. The record's stamps and the view's StampOf both come from
// here, so bytes left unchanged give the same stamp as recorded.
FileStamp StampOfText(const std::string& bytes) {
    StampOfBytes stamp;
    stamp.Add(bytes.data(), bytes.size());
    return stamp.Stamp();
}

// A memory output folder as a publishing's plan sees it: the store's files under its path, a
// name some file lies beneath being a folder; and the run's files.
class MemoryPublishView final : public PublishView {
public:
    MemoryPublishView(const MemoryFileStore::State& state, const std::string& folder,
                      const std::map<std::string, MemoryFile>& run)
        : state_(state), folder_(folder), run_(run) {}
    Look<std::vector<std::string>> OutputEntries() override {
        std::set<std::string> names;
        // Files is ordered by path, so the search starts at the first path under the folder and
        // stops at the first one outside it. With folder "A/" and files "A/x.txt" and "A/sub/y",
        // the names are "x.txt" and "sub".
        for (auto file = state_.Files.lower_bound(folder_);
             file != state_.Files.end() && file->first.starts_with(folder_); ++file) {
            const std::string inside = file->first.substr(folder_.size());
            // With no '/' the whole rest is kept; a deeper path gives its first part, and the set
            // merges the repeats.
            names.insert(inside.substr(0, inside.find('/')));
        }
        return Look<std::vector<std::string>>::Found({names.begin(), names.end()});
    }
    Look<StandingFile> InOutput(const std::string& name) override {
        const std::string path = folder_ + name;
        if (const auto file = state_.Files.find(path); file != state_.Files.end()) {
            const auto identity = state_.Identities.find(path);
            StandingFile standing;
            // A file with no identity entry reads identity 0.
            standing.Identity = {kMemoryDevice, identity != state_.Identities.end() ? identity->second : 0};
            standing.Size = file->second.size();
            return Look<StandingFile>::Found(standing);
        }
        // There is no file at the name, but something lies beneath it. The trailing "/" keeps
        // "ab.txt" from counting as lying under "a".
        if (const auto below = state_.Files.lower_bound(path + "/");
            below != state_.Files.end() && below->first.starts_with(path + "/"))
            return Look<StandingFile>::Found({StandingFile::Kind::Folder, {}, 0, {}, {}});
        return Look<StandingFile>::Missing();
    }
    Look<FileIdentity> InRun(const std::string& name) override {
        const auto file = run_.find(name);
        if (file == run_.end()) return Look<FileIdentity>::Missing();
        return Look<FileIdentity>::Found({kMemoryDevice, file->second.Identity});
    }
    StampReading StampOf(const std::string& name, const StandingFile&) override {
        // The standing file passed in is not used: the stamp is taken afresh from the stored
        // bytes, and at() throws when no file stands at the name.
        return {StampOfText(state_.Files.at(folder_ + name)), 0};
    }

private:
    // References, not copies: both callers build the view on their own stack.
    const MemoryFileStore::State& state_;
    const std::string& folder_;
    const std::map<std::string, MemoryFile>& run_;
};

// Overwrites any entry at the path, bytes and identity alike.
void Put(MemoryFileStore::State& state, const std::string& path, MemoryFile file) {
    state.Files[path] = std::move(file.Bytes);
    state.Identities[path] = file.Identity;
}

MemoryFile Take(MemoryFileStore::State& state, const std::string& path) {
    // A path with no identity entry comes out with 0: the [] inserts it, and the erase below
    // removes it again. at() throws when no file stands at the path.
    MemoryFile file{std::move(state.Files.at(path)), state.Identities[path]};
    state.Files.erase(path);
    state.Identities.erase(path);
    return file;
}

// The plan chose a free kept name, and nothing changes the store meanwhile but a user's edit of a
// file judged.
void KeepAside(MemoryFileStore::State& state, const std::string& folder, const KeptEdit& keep,
               std::vector<KeptEdit>& kept) {
    // Taken before it is put, so the old path is gone before the kept one is written.
    Put(state, folder + keep.KeptAs, Take(state, folder + keep.Name));
    kept.push_back(keep);
}

}  // namespace

std::optional<StoreFailure> PublishInMemory(MemoryFileStore::State& state, const std::string& folder,
                                            std::map<std::string, MemoryFile>& run, const FolderOwner& owner,
                                            const PublishGate& mayMove, std::vector<KeptEdit>& kept) {
    // Names follow the run map's sorted order, with a stamp of each file's bytes.
    OutputRecord record{owner.TargetFileName, {}, {}};
    for (const auto& [name, file] : run) {
        record.Names.push_back(name);
        record.Stamps[name] = StampOfText(file.Bytes);
    }
    MemoryPublishView view(state, folder, run);
    // Memory answers every look: none fails.
    if (const auto blocked = NameInTheWay(view, record, Publishing::Fresh).Name) {
        return StoreFailure{"publish", folder + *blocked, InTheWayReason(view.InOutput(*blocked))};
    }
    // The [] makes an empty entry for a folder never published before, so the plan sees an empty
    // written record.
    MemoryFileStore::State::FolderRecords& records = state.Records[folder];
    const PublishPlan plan = PlanPublishing(view, record, records.Written, owner.Target, Publishing::Fresh);
    // A gate that refuses returns without a failure, with no file moved and the run left whole.
    if (mayMove && !mayMove()) return std::nullopt;
    for (const PublishPlan::Move& move : plan.Moves) {
        if (move.KeepFirst) KeepAside(state, folder, *move.KeepFirst, kept);
        // As on disk: the tool's own file in the way is replaced only while it stands as judged;
        // a file put at a name found free since is the user's, kept aside.
        if (const Look<StandingFile> now = view.InOutput(move.Name);
            now.Present() && (!move.Judged || *now != *move.Judged)) {
            KeptEdit keep = EditedSinceJudged(view, move.Name);
            // With no judged file at that name, the file found is one the tool never wrote.
            if (!move.Judged) keep.Reason = KeptEdit::Why::NotWritten;
            KeepAside(state, folder, keep, kept);
        }
        // Moves the bytes out of the run entry; the entry itself goes only with run.clear below.
        Put(state, folder + move.Name, std::move(run.at(move.Name)));
    }
    // A stale file is either kept aside or dropped outright, its taken contents discarded.
    for (const PublishPlan::Stale& stale : plan.Stales)
        if (stale.Keep)
            KeepAside(state, folder, *stale.Keep, kept);
        else
            Take(state, folder + stale.Name);
    // The record is stored only after every move and removal.
    records.Written = std::move(record);
    run.clear();
    return std::nullopt;
}

std::vector<KeptEdit> EditedInMemory(const MemoryFileStore::State& state, const std::string& folder) {
    const auto records = state.Records.find(folder);
    if (records == state.Records.end()) return {};
    // An empty run: only the folder's written record is judged here.
    const std::map<std::string, MemoryFile> none;
    MemoryPublishView view(state, folder, none);
    return EditedOutputs(view, records->second.Written).Edited;
}

}  // namespace redere6
