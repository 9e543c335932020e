#include "platform/DiskFolderClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>
#include <vector>

#include "platform/ClosedFolders.h"
#include "platform/FileAt.h"
#include "platform/OutputRecords.h"
#include "platform/RegularFileAt.h"

namespace redere6 {

namespace {

// Records list file names: even tens of thousands of them stay far below this.
constexpr std::uint64_t kRecordCap = std::uint64_t{64} << 20;
// "<name>_2" up to this: more folders of one name than this are not looked for.
constexpr int kMaxFoldersOfOneName = 100;

std::optional<OutputRecord> ReadRecordAt(int folderFd, const char* name, RecordKind kind) {
    const auto bytes = ReadRegularFileAt(folderFd, name, kRecordCap, FileNames::OneName);
    if (!bytes) return std::nullopt;
    return ParseRecord(kind, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Writes the record into a new file `name` of the folder and makes it reach the disk. 0 or errno.
int WriteRecordAt(int folderFd, const std::string& name, RecordKind kind, const OutputRecord& record) {
    std::string reason;
    const UniqueFd fd = OpenFileAt(folderFd, name, WriteAt::Create, reason);
    if (!fd.Valid()) return errno != 0 ? errno : EIO;
    const std::string text = RecordText(kind, record);
    if (!WriteAll(fd.Get(), text.data(), text.size()) || ::fsync(fd.Get()) != 0) return errno;
    return 0;
}

bool IsRemovableOutput(int folderFd, const std::string& name, const std::optional<FileIdentity>& target) {
    struct stat info {};
    if (name.starts_with('.') || ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;
    // The target itself is only read, whatever name it has in the folder.
    const FileIdentity identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return !target || identity != *target;
}

// Where the run's folder and the output folder stand, for the store's failures.
struct Places {
    std::string Output;  // APP/Extract/<name>
    std::string Run;     // APP/Extract/.<name>.redere6-run
};

void Step(const FolderSteps& steps, std::string_view step) {
    if (steps) steps(step);
}

// Puts the recorded files from the run's folder into the output folder, removes those of the
// earlier record not written again, records the new names, then removes the run's folder. Every
// step may be repeated: a publishing cut short anywhere is completed by doing it again.
std::optional<StoreFailure> CompletePublishing(int extractFd, int outputFd, int runFd, const std::string& runName,
                                               const OutputRecord& record, const std::optional<FileIdentity>& target,
                                               const Places& places, const FolderSteps& steps) {
    for (const std::string& name : record.Names) {
        Step(steps, "rename");
        if (::renameat(runFd, name.c_str(), outputFd, name.c_str()) != 0 && errno != ENOENT)
            return StoreFailure{"publish", places.Output + "/" + name, SystemReason(errno)};
    }
    const std::set<std::string> written(record.Names.begin(), record.Names.end());
    if (const auto earlier = ReadRecordAt(outputFd, kWrittenRecordName, RecordKind::Written))
        for (const std::string& name : earlier->Names) {
            if (written.count(name) || !IsRemovableOutput(outputFd, name, target)) continue;
            Step(steps, "remove");
            if (::unlinkat(outputFd, name.c_str(), 0) != 0 && errno != ENOENT)
                return StoreFailure{"remove", places.Output + "/" + name, SystemReason(errno)};
        }
    Step(steps, "record");
    if (const int failed = WriteRecordAt(runFd, kWrittenRecordName, RecordKind::Written, record); failed != 0)
        return StoreFailure{"write", places.Run + "/" + kWrittenRecordName, SystemReason(failed)};
    if (::renameat(runFd, kWrittenRecordName, outputFd, kWrittenRecordName) != 0)
        return StoreFailure{"publish", places.Output + "/" + kWrittenRecordName, SystemReason(errno)};
    Step(steps, "published");
    ::unlinkat(runFd, kPublishRecordName, 0);
    if (::unlinkat(extractFd, runName.c_str(), AT_REMOVEDIR) != 0)
        return StoreFailure{"remove", places.Run, SystemReason(errno)};
    return std::nullopt;
}

// Removes the run's folder and what it holds, never following a link. False when it stays.
bool RemoveRunFolder(int extractFd, const std::string& runName) {
    const UniqueFd run = OpenFolderAt(extractFd, runName);
    if (run.Valid())
        for (const std::string& name : EntryNamesAt(run.Get())) ::unlinkat(run.Get(), name.c_str(), 0);
    return ::unlinkat(extractFd, runName.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

bool MarkedMountRoot(int folderFd) {
#if defined(STATX_ATTR_MOUNT_ROOT)
    struct statx info {};
    if (::statx(folderFd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &info) == 0 &&
        (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
    (void)folderFd;
#endif
    return false;
}

std::string SafetyNotice(std::string_view why, const std::string& path) {
    return "Output folder refused for safety (" + std::string(why) + "): " + path;
}

// The notice against the folder open as `fd` below `parentFd`, or none when it may be used.
std::string RefusalOf(int fd, int parentFd, const std::string& path, bool outputFolder) {
    struct stat info {};
    struct stat parent {};
    if (::fstat(fd, &info) != 0 || ::fstat(parentFd, &parent) != 0) return SafetyNotice("cannot be examined", path);
    if (const Distrust why = DistrustOf(info); why != Distrust::None) return SafetyNotice(DistrustText(why), path);
    if (outputFolder && IsMountPoint(info.st_dev, parent.st_dev, MarkedMountRoot(fd)))
        return SafetyNotice("a file system is mounted on it", path);
    return {};
}

// The folder's lock file, made private through the folder's descriptor, checked to be this user's
// own regular file: no one else can open it, so no one else can hold a run off.
UniqueFd OpenLockFile(int outputFd) {
    UniqueFd lock(::openat(outputFd, kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat info {};
    // A link planted as the lock file is refused as one not this user's alone.
    if (!lock.Valid() && errno == ELOOP) errno = EPERM;
    if (!lock.Valid() || ::fstat(lock.Get(), &info) != 0) return {};
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0 || info.st_nlink != 1) {
        errno = EPERM;
        return {};
    }
    return lock;
}

DiskClaim Refused(std::optional<StoreFailure> failure, std::string notice = {}) {
    DiskClaim claim;
    claim.Failure = std::move(failure);
    claim.Notice = std::move(notice);
    return claim;
}

// Why the folder `name` at `path` could not be made or opened: a link planted in its place is named
// as such.
StoreFailure MakeFailure(int parentFd, const std::string& name, const std::string& path, int error) {
    struct stat info {};
    if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        return StoreFailure{"create", path, "a link stands in its place"};
    return SystemFailure("create", path, error);
}

std::string FolderNameAt(const std::string& wanted, int index) {
    return index == 1 ? wanted : wanted + "_" + std::to_string(index);
}

}  // namespace

bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot) {
    return markedMountRoot || folderDevice != parentDevice;
}

DiskRunFolder::DiskRunFolder(UniqueFd extract, UniqueFd output, UniqueFd lock, UniqueFd run, std::string outputPath,
                             std::string folderName, FolderOwner owner, FolderSteps steps)
    : extract_(std::move(extract)),
      output_(std::move(output)),
      lock_(std::move(lock)),
      run_(std::move(run)),
      outputPath_(std::move(outputPath)),
      folderName_(std::move(folderName)),
      owner_(std::move(owner)),
      steps_(std::move(steps)) {}

DiskRunFolder::~DiskRunFolder() {
    // The files are closed by now; the lock goes last, with the descriptors.
    if (!published_) RemoveRunFolder(extract_.Get(), RunFolderName(folderName_));
}

std::optional<FileIdentity> DiskRunFolder::MadeAs(const std::string& name) const {
    const auto found = made_.find(name);
    if (found == made_.end()) return std::nullopt;
    return found->second;
}

std::optional<StoreFailure> DiskRunFolder::Publish() {
    // The names as the folder holds them: the run's files, nothing else was made there.
    std::vector<std::string> names = EntryNamesAt(run_.Get());
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
    std::sort(names.begin(), names.end());
    const OutputRecord record{owner_.TargetFileName, names};
    const std::string runName = RunFolderName(folderName_);
    const Places places{outputPath_, outputPath_.substr(0, outputPath_.size() - folderName_.size()) + runName};
    if (const int failed = WriteRecordAt(run_.Get(), kPublishRecordName, RecordKind::Publish, record); failed != 0)
        return StoreFailure{"write", places.Run + "/" + kPublishRecordName, SystemReason(failed)};
    if (::fsync(run_.Get()) != 0) return StoreFailure{"write", places.Run, SystemReason(errno)};
    published_ = true;
    return CompletePublishing(extract_.Get(), output_.Get(), run_.Get(), runName, record, owner_.Target, places,
                              steps_);
}

DiskClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FolderSteps& steps) {
    // The app folder is the user's choice, links and all; below it nothing is followed.
    UniqueFd app(::open(appFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!app.Valid()) return Refused(SystemFailure("open", appFolder, errno));
    const std::string extractPath = appFolder + "/Extract";
    UniqueFd extract = MakeFolderAt(app.Get(), "Extract");
    if (!extract.Valid()) return Refused(MakeFailure(app.Get(), "Extract", extractPath, errno));
    if (std::string notice = RefusalOf(extract.Get(), app.Get(), extractPath, false); !notice.empty())
        return Refused(std::nullopt, std::move(notice));

    for (int index = 1; index <= kMaxFoldersOfOneName; ++index) {
        const std::string name = FolderNameAt(owner.FolderName, index);
        const std::string path = extractPath + "/" + name;
        UniqueFd output = MakeFolderAt(extract.Get(), name);
        if (!output.Valid()) return Refused(MakeFailure(extract.Get(), name, path, errno));
        if (std::string notice = RefusalOf(output.Get(), extract.Get(), path, true); !notice.empty())
            return Refused(std::nullopt, std::move(notice));
        UniqueFd lock = OpenLockFile(output.Get());
        if (!lock.Valid() && errno != EPERM) return Refused(SystemFailure("create", path + "/" + kLockFileName, errno));
        if (!lock.Valid()) return Refused(std::nullopt, SafetyNotice("its lock file is not this user's alone", path));
        if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
            const int failed = errno;
            DiskClaim claim = Refused(
                failed == EWOULDBLOCK ? std::nullopt : std::optional(StoreFailure{"lock", path, SystemReason(failed)}));
            if (failed == EWOULDBLOCK) claim.State = FolderClaim::Status::InUse;
            claim.FolderName = name;
            return claim;
        }
        // A folder another target file's runs wrote is that file's: one target, one folder.
        const auto written = ReadRecordAt(output.Get(), kWrittenRecordName, RecordKind::Written);
        if (written && written->TargetFileName != owner.TargetFileName) continue;

        const std::string runName = RunFolderName(name);
        const Places places{path, extractPath + "/" + runName};
        if (const UniqueFd left = OpenFolderAt(extract.Get(), runName); left.Valid()) {
            // Recorded whole before its first rename: a publishing cut short is done again.
            const auto publishing = ReadRecordAt(left.Get(), kPublishRecordName, RecordKind::Publish);
            if (publishing && publishing->TargetFileName == owner.TargetFileName) {
                if (auto failed = CompletePublishing(extract.Get(), output.Get(), left.Get(), runName, *publishing,
                                                     owner.Target, places, steps))
                    return Refused(std::move(failed));
            } else if (!RemoveRunFolder(extract.Get(), runName)) {
                return Refused(StoreFailure{"remove", places.Run, SystemReason(errno)});
            }
        }
        UniqueFd run;
        if (::mkdirat(extract.Get(), runName.c_str(), S_IRWXU) == 0) run = OpenFolderAt(extract.Get(), runName);
        if (!run.Valid()) return Refused(SystemFailure("create", places.Run, errno));
        Step(steps, "claimed");
        DiskClaim claim;
        claim.State = FolderClaim::Status::Held;
        claim.FolderName = name;
        claim.Folder = std::make_unique<DiskRunFolder>(std::move(extract), std::move(output), std::move(lock),
                                                       std::move(run), path, name, owner, steps);
        return claim;
    }
    return Refused(StoreFailure{"create",
                                extractPath + "/" + owner.FolderName + "_" + std::to_string(kMaxFoldersOfOneName + 1),
                                "too many folders of one name"});
}

}  // namespace redere6
