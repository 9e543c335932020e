#include "platform/store/RecordFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/FolderCalls.h"
#include "platform/store/MoveWithoutReplacing.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

namespace {

// Records list file names: even tens of thousands of them stay far below this.
constexpr std::uint64_t kRecordCap = std::uint64_t{64} << 20;

RecordReading Unusable(RecordReading::Status state, std::string reason) {
    RecordReading reading;
    reading.State = state;
    reading.Reason = std::move(reason);
    return reading;
}

RecordReading Void(std::string reason = "not a whole record of this tool") {
    return Unusable(RecordReading::Status::Void, std::move(reason));
}

RecordReading Unreadable(int error) { return Unusable(RecordReading::Status::Unreadable, SystemReason(error)); }

// What stands at a record's name that is no regular file.
RecordReading InTheWayOfRecord(const struct stat& info) { return Void(InItsPlace(InTheWayOf(info.st_mode))); }

// The record's name could not be opened: nothing there (ENOENT alone), something in the way, or the
// system's refusal.
RecordReading NotOpened(const PublishCalls& calls, int folderFd, const char* name, int error) {
    if (error == ENOENT) return {};
    const Look<struct stat> standing = StatusOf(calls, folderFd, name);
    if (standing.Present() && !S_ISREG(standing->st_mode)) return InTheWayOfRecord(*standing);
    return Unreadable(error);
}

// Temporary names of owner records differ between the claims of one process, and of processes.
std::atomic<std::uint64_t> ownerRecordsMade{0};

// A temporary owner file last written this many seconds ago or less may still be being placed.
constexpr std::time_t kLeftOwnerFileAge = 60;

// The temporary name of the `made`-th owner record of process `pid`: ".redere6-owner.PID.N".
std::string TemporaryOwnerName(pid_t pid, std::uint64_t made) {
    return std::string(kOwnerRecordName) + "." + std::to_string(pid) + "." + std::to_string(made);
}

// The number `text` spells as std::to_string writes it (digits alone, no leading zero), when it does.
std::optional<std::uint64_t> WrittenNumber(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc{} || read.ptr != end || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    return value;
}

// The process whose temporary owner file `name` is, when the name is of exactly that form.
std::optional<pid_t> WriterOfTemporaryOwnerFile(std::string_view name) {
    const std::string prefix = std::string(kOwnerRecordName) + ".";
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || !WrittenNumber(name.substr(dot + 1))) return std::nullopt;
    const auto pid = WrittenNumber(name.substr(0, dot));
    // No process is numbered 0, and a signal to 0 would reach a whole group.
    if (!pid || *pid == 0 || *pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// Whether a process numbered `pid` may live on this host (one of another user's too, or one the
// probe failed to tell of).
bool ProcessLives(const PublishCalls& calls, pid_t pid) { return calls.ProbeProcess(pid) == 0 || errno != ESRCH; }

// A new file for an owner record, made under a temporary name of the tool's own; invalid (errno
// set) when it cannot be made.
UniqueFd MakeTemporaryOwnerFile(const PublishCalls& calls, int folderFd, std::string& name) {
    for (int tries = 0; tries < 100; ++tries) {
        name = TemporaryOwnerName(::getpid(), ownerRecordsMade.fetch_add(1));
        UniqueFd fd(calls.MakeFile(folderFd, name.c_str(), 0600));
        if (fd.Valid() || errno != EEXIST) return fd;
    }
    return {};
}

// Names the file at `temporary` as the owner record, never over one standing there.
OwnerPlacing::Status NameWithoutReplacing(const PublishCalls& calls, int folderFd, const std::string& temporary) {
    const MoveResult moved =
        MoveWithoutReplacing(calls, folderFd, temporary.c_str(), folderFd, kOwnerRecordName, Moving::Record);
    if (moved.Moved) return OwnerPlacing::Status::Placed;
    errno = moved.Error;
    if (errno == EEXIST) return OwnerPlacing::Status::Taken;
    // Neither a rename that refuses to replace nor a hard link.
    if (errno == EOPNOTSUPP) return OwnerPlacing::Status::Unsupported;
    return OwnerPlacing::Status::Failed;
}

// Syncs the file open as `fd` by `calls`; false with errno set when it could not be.
bool Synced(const PublishCalls& calls, int fd) {
    const std::vector<int> errors = calls.SyncFiles({fd});
    errno = errors.empty() ? EIO : errors.front();
    return !errors.empty() && errors.front() == 0;
}

}  // namespace

RecordReading ReadRecordAt(const PublishCalls& calls, int folderFd, const char* name, RecordKind kind) {
    const UniqueFd fd(calls.OpenToRead(folderFd, name));
    if (!fd.Valid()) return NotOpened(calls, folderFd, name, errno);
    struct stat info {};
    if (calls.StatusOpen(fd.Get(), &info) != 0) return Unreadable(errno);
    if (!S_ISREG(info.st_mode)) return InTheWayOfRecord(info);
    if (static_cast<std::uint64_t>(info.st_size) > kRecordCap) return Void();
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t got = calls.ReadAt(fd.Get(), chunk, sizeof chunk, static_cast<off_t>(text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Unreadable(errno);
        if (got == 0) break;
        if (text.size() + static_cast<std::uint64_t>(got) > kRecordCap) return Void();
        text.append(chunk, static_cast<std::size_t>(got));
    }
    RecordReading reading;
    reading.Record = ParseRecord(kind, text);
    if (reading.Record) {
        reading.State = RecordReading::Status::Read;
        return reading;
    }
    if (IsOfNewerVersion(kind, text))
        return Unusable(RecordReading::Status::Newer, "written by a newer version of this tool");
    return Void();
}

OwnerPlacing PlaceOwnerRecord(const PublishCalls& calls, int folderFd, const FolderOwner& owner, bool replace) {
    OwnerPlacing placing;
    std::string temporary;
    UniqueFd fd = MakeTemporaryOwnerFile(calls, folderFd, temporary);
    if (!fd.Valid()) {
        placing.Error = errno;
        return placing;
    }
    OutputRecord record{owner.TargetFileName, {}, {}};
    record.TargetPath = owner.TargetPath;
    const std::string text = RecordText(RecordKind::Owner, record);
    // Whole on the disk before it is named: after a power loss no owner record is found cut short.
    if (WriteAllBy(calls, fd.Get(), text) && Synced(calls, fd.Get())) {
        if (replace)
            placing.State = calls.Rename(folderFd, temporary.c_str(), folderFd, kOwnerRecordName) == 0
                                ? OwnerPlacing::Status::Placed
                                : OwnerPlacing::Status::Failed;
        else
            placing.State = NameWithoutReplacing(calls, folderFd, temporary);
    }
    const int error = errno;
    // Linked, or not placed, the temporary name goes now (renamed, it is gone already).
    calls.Unlink(folderFd, temporary.c_str(), 0);
    if (placing.State == OwnerPlacing::Status::Placed) placing.Fd = std::move(fd);
    if (placing.State == OwnerPlacing::Status::Failed) placing.Error = error;
    errno = error;
    return placing;
}

void RemovePlacedOwnerRecord(const PublishCalls& calls, int folderFd, const OwnerPlacing& placed) {
    // A look that fails leaves it: it may be another's by now.
    if (placed.State == OwnerPlacing::Status::Placed && placed.Fd.Valid())
        RemoveWhileNamedBy(calls, folderFd, kOwnerRecordName, placed.Fd.Get(), 0);
}

void SweepLeftOwnerFiles(const PublishCalls& calls, int folderFd) {
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return;
    const auto names = EntryNamesOf(calls, folderFd);
    if (!names.Present()) return;
    for (const std::string& name : *names) {
        const auto writer = WriterOfTemporaryOwnerFile(name);
        if (!writer) continue;
        const Look<struct stat> standing = StatusOf(calls, folderFd, name.c_str());
        if (!standing.Present() || !S_ISREG(standing->st_mode) ||
            now.tv_sec - standing->st_mtim.tv_sec <= kLeftOwnerFileAge || ProcessLives(calls, *writer))
            continue;
        calls.Unlink(folderFd, name.c_str(), 0);
    }
}

}  // namespace redere6
