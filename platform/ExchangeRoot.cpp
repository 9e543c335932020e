#include "platform/ExchangeRoot.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ClosedFolders.h"
#include "platform/FileAt.h"
#include "platform/SystemReason.h"

namespace redere6 {

namespace {

// The temporary root asked for, absolute: `temporary`, else TMPDIR, else /tmp.
std::string TemporaryRootPath(const std::string& temporary) {
    std::string chosen = temporary;
    if (chosen.empty()) {
        const char* tmpdir = std::getenv("TMPDIR");
        chosen = (tmpdir && *tmpdir) ? tmpdir : "/tmp";
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(chosen, error);
    return error ? chosen : absolute.lexically_normal().string();
}

std::string RefusalText(const ClosedFolder& refused, const std::string& asked) {
    if (refused.Why == Distrust::None)
        return "Temporary folder cannot be opened" +
               (refused.Error != 0 ? " (" + SystemReason(refused.Error) + ")" : std::string()) + ": " + asked;
    return "Temporary folder refused (" + std::string(refused.OnTheWay ? "a folder on its way is " : "") +
           std::string(DistrustText(refused.Why)) + "): " + refused.Refused;
}

// The private folder at `path`, made 0700 when missing (by `calls`), inside a closed folder on a
// closed way, and closed itself; invalid otherwise, with the system's error in `error` where a call
// failed (0 where a folder was wanting or refused). `resolved` is its resolved path.
UniqueFd OpenPrivateFolder(const std::string& path, const ExchangeCalls& calls, std::string& resolved, int& error) {
    error = 0;
    const std::filesystem::path place(path);
    const std::string name = place.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    const ClosedFolder parent = OpenClosedFolder(place.parent_path().string());
    if (!parent.Fd.Valid()) {
        error = parent.Error;
        return {};
    }
    if (calls.MakeFolder(parent.Fd.Get(), name.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return {};
    }
    UniqueFd fd = OpenFolderAt(parent.Fd.Get(), name);
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0) {
        // A link or a file put at its name is refused as a folder others may change would be.
        if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) error = errno;
        return {};
    }
    if (DistrustOf(info) != Distrust::None) return {};
    resolved = (parent.Path == "/" ? std::string() : parent.Path) + "/" + name;
    return fd;
}

}  // namespace

ExchangeRoot ExchangeRoot::Choose(const std::string& temporary, const std::string& fallback,
                                  const ExchangeCalls& calls) {
    ExchangeRoot root;
    const std::string asked = TemporaryRootPath(temporary);
    ClosedFolder opened = OpenClosedFolder(asked, StickyPasses::AlsoTheFolder);
    if (opened.Fd.Valid()) {
        root.fd_ = std::move(opened.Fd);
        root.path_ = std::move(opened.Path);
        return root;
    }
    root.notice_ = RefusalText(opened, asked);
    if (!fallback.empty()) root.fd_ = OpenPrivateFolder(fallback, calls, root.path_, root.error_);
    if (root.error_ != 0) root.path_ = fallback;
    if (root.fd_.Valid())
        root.notice_ += "; library programs work in " + root.path_ + " instead";
    else
        root.notice_ += "; library programs are not started" +
                        (fallback.empty() ? std::string() : ": no private folder could be made at " + fallback);
    return root;
}

}  // namespace redere6
