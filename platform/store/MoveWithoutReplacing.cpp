#include "platform/store/MoveWithoutReplacing.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/UniqueFd.h"
#include "platform/store/FolderCalls.h"

namespace redere6 {

bool RemoveReservation(const PublishCalls& calls, int folderFd, const char* name, const FileIdentity& reserved) {
    const UniqueFd again(calls.OpenToRead(folderFd, name));
    if (!again.Valid()) return errno == ENOENT;
    struct stat info {};
    if (calls.StatusOpen(again.Get(), &info) != 0) return false;
    if (IdentityOfStatus(info) != reserved || !S_ISREG(info.st_mode) || info.st_size != 0) return true;
    return RemoveWhileNamedBy(calls, folderFd, name, again.Get(), 0) || errno == EEXIST;
}

namespace {

MoveResult NotMoved(int error) { return {false, error != 0 ? error : EIO}; }

// How a file system answers a rename that refuses to replace when it cannot refuse (NFS, FUSE).
bool RefusesTheFlag(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// How a file system answers a hard link it cannot make (exFAT through FUSE: EPERM).
bool RefusesTheLink(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK; }

// The file linked stands at `to`: its old name goes only while it names that file, so a file saved
// over it meanwhile stays.
MoveResult LetGoOfTheOldName(const PublishCalls& calls, int fromFd, const char* from, int toFd, const char* to) {
    const Look<struct stat> linked = StatusOf(calls, toFd, to);
    const Look<struct stat> old = linked.Failed() ? linked : StatusOf(calls, fromFd, from);
    if (old.Failed()) return {true, old.Error()};
    if (old.Absent() || !linked.Present() || IdentityOfStatus(*old) != IdentityOfStatus(*linked)) return {true, 0};
    if (calls.Unlink(fromFd, from, 0) == 0 || errno == ENOENT) return {true, 0};
    return {true, errno != 0 ? errno : EIO};
}

// Reserves `to` by making an empty file there, which never replaces, and renames `from` over it
// while the name still is the file made. A move that fails takes the reservation away again; one
// that cannot be taken away is said (ReservationLeft).
MoveResult MoveOverTheReservedName(const PublishCalls& calls, int fromFd, const char* from, int toFd, const char* to) {
    UniqueFd made(calls.MakeFile(toFd, to, 0600));
    if (!made.Valid()) return NotMoved(errno);
    const auto unreserved = [&](int error) {
        MoveResult failed = NotMoved(error);
        failed.ReservationLeft = !RemoveWhileNamedBy(calls, toFd, to, made.Get(), 0) && errno != EEXIST;
        return failed;
    };
    struct stat reserved {};
    if (calls.StatusOpen(made.Get(), &reserved) != 0) return unreserved(errno);
    const Look<struct stat> standing = StatusOf(calls, toFd, to);
    if (standing.Failed()) return unreserved(standing.Error());
    // Another file put there since, which is not replaced (the reserved one gone meanwhile too).
    if (!standing.Present() || IdentityOfStatus(*standing) != IdentityOfStatus(reserved)) return NotMoved(EEXIST);
    // Closed first: a FUSE driver keeps a file still open that a rename replaces under a hidden
    // name in the folder until it is closed.
    made = UniqueFd();
    if (calls.Rename(fromFd, from, toFd, to) == 0) return {true, 0};
    MoveResult failed = NotMoved(errno);
    failed.ReservationLeft = !RemoveReservation(calls, toFd, to, IdentityOfStatus(reserved));
    return failed;
}

}  // namespace

MoveResult MoveWithoutReplacing(const PublishCalls& calls, int fromFd, const char* from, int toFd, const char* to,
                                Moving what) {
    MoveWays unshared;
    MoveWays& ways = calls.Ways ? *calls.Ways : unshared;
    if (!ways.FlagRefused) {
        if (calls.RenameRefusing(fromFd, from, toFd, to) == 0) return {true, 0};
        if (!RefusesTheFlag(errno)) return NotMoved(errno);
        ways.FlagRefused = true;
    }
    if (what == Moving::Folder)
        return calls.Rename(fromFd, from, toFd, to) == 0 ? MoveResult{true, 0} : NotMoved(errno);
    if (!ways.LinksRefused) {
        if (calls.Link(fromFd, from, toFd, to) == 0) return LetGoOfTheOldName(calls, fromFd, from, toFd, to);
        if (!RefusesTheLink(errno)) return NotMoved(errno);
        ways.LinksRefused = true;
    }
    if (what == Moving::Record) return NotMoved(EOPNOTSUPP);
    return MoveOverTheReservedName(calls, fromFd, from, toFd, to);
}

}  // namespace redere6
