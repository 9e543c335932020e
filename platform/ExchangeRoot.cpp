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
    if (refused.Why == Distrust::None) return "Temporary folder cannot be opened: " + asked;
    return "Temporary folder refused (" + std::string(refused.OnTheWay ? "a folder on its way is " : "") +
           std::string(DistrustText(refused.Why)) + "): " + refused.Refused;
}

// The private folder at `path`, made 0700 when missing, inside a closed folder on a closed way,
// and closed itself; invalid otherwise. `resolved` is its resolved path.
UniqueFd OpenPrivateFolder(const std::string& path, std::string& resolved) {
    const std::filesystem::path place(path);
    const std::string name = place.filename().string();
    if (name.empty() || name == "." || name == "..") return {};
    const ClosedFolder parent = OpenClosedFolder(place.parent_path().string());
    if (!parent.Fd.Valid()) return {};
    if (::mkdirat(parent.Fd.Get(), name.c_str(), 0700) != 0 && errno != EEXIST) return {};
    UniqueFd fd = OpenFolderAt(parent.Fd.Get(), name);
    struct stat info {};
    if (!fd.Valid() || ::fstat(fd.Get(), &info) != 0 || DistrustOf(info) != Distrust::None) return {};
    resolved = (parent.Path == "/" ? std::string() : parent.Path) + "/" + name;
    return fd;
}

}  // namespace

ExchangeRoot ExchangeRoot::Choose(const std::string& temporary, const std::string& fallback) {
    ExchangeRoot root;
    const std::string asked = TemporaryRootPath(temporary);
    ClosedFolder opened = OpenClosedFolder(asked, StickyPasses::AlsoTheFolder);
    if (opened.Fd.Valid()) {
        root.fd_ = std::move(opened.Fd);
        root.path_ = std::move(opened.Path);
        return root;
    }
    root.notice_ = RefusalText(opened, asked);
    if (!fallback.empty()) root.fd_ = OpenPrivateFolder(fallback, root.path_);
    if (root.fd_.Valid())
        root.notice_ += "; library programs work in " + root.path_ + " instead";
    else
        root.notice_ += "; library programs are not started" +
                        (fallback.empty() ? std::string() : ": no private folder could be made at " + fallback);
    return root;
}

}  // namespace redere6
