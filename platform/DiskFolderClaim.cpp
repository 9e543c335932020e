#include "platform/DiskFolderClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/ClosedFolders.h"
#include "platform/DiskPublishing.h"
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

// Why the folder `name` could not be made or opened: a link planted in its place is named as such.
std::string MakeFailureReason(int parentFd, const std::string& name, int error) {
    struct stat info {};
    if (::fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
        return "a link stands in its place";
    return SystemReason(error);
}

std::string FolderNameAt(const std::string& wanted, int index) {
    return index == 1 ? wanted : wanted + "_" + std::to_string(index);
}

}  // namespace

bool IsMountPoint(std::uint64_t folderDevice, std::uint64_t parentDevice, bool markedMountRoot) {
    return markedMountRoot || folderDevice != parentDevice;
}

DiskRunFolder::DiskRunFolder(UniqueFd app, UniqueFd extract, UniqueFd output, UniqueFd lock, UniqueFd run,
                             std::string outputPath, std::string folderName, FolderOwner owner, FolderSteps steps,
                             std::vector<KeptEdit> edited)
    : app_(std::move(app)),
      extract_(std::move(extract)),
      output_(std::move(output)),
      lock_(std::move(lock)),
      run_(std::move(run)),
      outputPath_(std::move(outputPath)),
      folderName_(std::move(folderName)),
      owner_(std::move(owner)),
      steps_(std::move(steps)),
      edited_(std::move(edited)) {}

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
    const std::string runName = RunFolderName(folderName_);
    const PublishFolders folders{.Extract = extract_.Get(),
                                 .Output = output_.Get(),
                                 .Run = run_.Get(),
                                 .RunName = runName,
                                 .OutputPath = outputPath_,
                                 .RunPath = outputPath_.substr(0, outputPath_.size() - folderName_.size()) + runName};
    // A folder moved aside during the run (to keep the output it held) is not written into.
    if (!StandsAt(app_.Get(), "Extract", extract_.Get()) || !StandsAt(extract_.Get(), folderName_, output_.Get()))
        return StoreFailure{"publish", outputPath_, "moved during the run; its files were discarded"};
    BegunPublishing begun = BeginPublishing(folders, owner_.TargetFileName, steps_);
    if (!begun.Record) return begun.Failure;
    published_ = true;
    return CompletePublishing(folders, *begun.Record,
                              ReadRecordAt(output_.Get(), kWrittenRecordName, RecordKind::Written), owner_.Target,
                              steps_);
}

DiskClaim ClaimDiskOutputFolder(const std::string& appFolder, const FolderOwner& owner, const FolderSteps& steps) {
    // The app folder is the user's choice, links and all; below it nothing is followed.
    UniqueFd app(::open(appFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!app.Valid()) return Refused(StoreFailure{"open", appFolder, SystemReason(errno)});
    const std::string extractPath = appFolder + "/Extract";
    UniqueFd extract = MakeFolderAt(app.Get(), "Extract");
    if (!extract.Valid())
        return Refused(StoreFailure{"create", extractPath, MakeFailureReason(app.Get(), "Extract", errno)});
    if (std::string notice = RefusalOf(extract.Get(), app.Get(), extractPath, false); !notice.empty())
        return Refused(std::nullopt, std::move(notice));

    for (int index = 1; index <= kMaxFoldersOfOneName; ++index) {
        const std::string name = FolderNameAt(owner.FolderName, index);
        const std::string path = extractPath + "/" + name;
        UniqueFd output = MakeFolderAt(extract.Get(), name);
        if (!output.Valid())
            return Refused(StoreFailure{"create", path, MakeFailureReason(extract.Get(), name, errno)});
        if (std::string notice = RefusalOf(output.Get(), extract.Get(), path, true); !notice.empty())
            return Refused(std::nullopt, std::move(notice));
        UniqueFd lock = OpenLockFile(output.Get());
        if (!lock.Valid() && errno != EPERM)
            return Refused(StoreFailure{"create", path + "/" + kLockFileName, SystemReason(errno)});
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
        const std::string runPath = extractPath + "/" + runName;
        std::string notice;
        if (const UniqueFd left = OpenFolderAt(extract.Get(), runName); left.Valid()) {
            // Recorded whole before its first rename: a publishing cut short is done again, unless
            // a name it needs is taken: then it is dropped rather than refusing every later run.
            const auto publishing = ReadRecordAt(left.Get(), kPublishRecordName, RecordKind::Publish);
            const PublishFolders folders{.Extract = extract.Get(),
                                         .Output = output.Get(),
                                         .Run = left.Get(),
                                         .RunName = runName,
                                         .OutputPath = path,
                                         .RunPath = runPath};
            const bool ours = publishing && publishing->TargetFileName == owner.TargetFileName;
            const auto blocked = ours ? NameInTheWay(folders, *publishing) : std::nullopt;
            if (ours && !blocked) {
                if (auto failed = CompletePublishing(folders, *publishing, written, owner.Target, steps))
                    return Refused(std::move(failed));
            } else if (!RemoveRunFolder(extract.Get(), runName)) {
                return Refused(StoreFailure{"remove", runPath, SystemReason(errno)});
            } else if (blocked) {
                notice =
                    "The unfinished output of an earlier run was dropped: a folder or other file that is no "
                    "regular file stands at " +
                    path + "/" + *blocked;
            }
        }
        UniqueFd run;
        if (::mkdirat(extract.Get(), runName.c_str(), S_IRWXU) == 0) run = OpenFolderAt(extract.Get(), runName);
        if (!run.Valid()) return Refused(StoreFailure{"create", runPath, SystemReason(errno)});
        std::vector<KeptEdit> edited =
            EditedOutputs(output.Get(), ReadRecordAt(output.Get(), kWrittenRecordName, RecordKind::Written));
        if (steps) steps("claimed");
        DiskClaim claim;
        claim.State = FolderClaim::Status::Held;
        claim.FolderName = name;
        claim.Notice = std::move(notice);
        claim.Folder =
            std::make_unique<DiskRunFolder>(std::move(app), std::move(extract), std::move(output), std::move(lock),
                                            std::move(run), path, name, owner, steps, std::move(edited));
        return claim;
    }
    return Refused(StoreFailure{"create",
                                extractPath + "/" + owner.FolderName + "_" + std::to_string(kMaxFoldersOfOneName + 1),
                                "too many folders of one name"});
}

}  // namespace redere6
