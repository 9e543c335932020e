#include "shell/model/FolderRemedies.h"

#include <cerrno>
#include <string_view>

#include "platform/ClosedFolders.h"
#include "platform/store/DiskFolderClaim.h"

namespace redere6 {

namespace {

// The notice the claim gives a folder others may write, before its path.
std::string WritableByOthersNotice() { return SafetyNotice(DistrustText(Distrust::WritableByOthers), "", ""); }

bool IsFolderOfExtract(std::string_view name) { return !name.empty() && name.find('/') == std::string_view::npos; }

}  // namespace

std::optional<UnwritableFolder> UnwritableFolderOf(const StoreFailure& failure, const std::string& extractFolder) {
    if ((failure.Error != EACCES && failure.Error != EPERM) || extractFolder.empty()) return std::nullopt;
    const std::string_view path = failure.Path;
    if (path == extractFolder)
        return failure.Verb == "write" ? std::optional(UnwritableFolder{UnwritableFolder::Kind::Extract, extractFolder})
                                       : std::nullopt;
    if (!path.starts_with(extractFolder + "/")) return std::nullopt;
    const std::string_view below = path.substr(extractFolder.size() + 1);
    const std::size_t slash = below.find('/');
    const std::string_view first = below.substr(0, slash);
    if (slash == std::string_view::npos) {
        if (failure.Verb == "create") return UnwritableFolder{UnwritableFolder::Kind::Extract, extractFolder};
        if (failure.Verb == "write" && !first.starts_with('.'))
            return UnwritableFolder{UnwritableFolder::Kind::Output, std::string(path)};
        return std::nullopt;
    }
    const std::string_view file = below.substr(slash + 1);
    if (failure.Verb == "create" && !first.starts_with('.') && IsFolderOfExtract(file) && file.starts_with('.'))
        return UnwritableFolder{UnwritableFolder::Kind::Output, extractFolder + "/" + std::string(first)};
    return std::nullopt;
}

std::string UnwritableFolderText(const UnwritableFolder& folder, const std::string& reason) {
    const char* what = folder.What == UnwritableFolder::Kind::Output ? "the output folder " : "the Extract folder ";
    return "cannot write " + std::string(what) + folder.Path + ": " + reason;
}

std::string MakeWritableHint(const UnwritableFolder& folder) {
    return "make it writable (chmod u+w " + ShellWord(folder.Path) + ")";
}

std::string SafetyRemedy(const std::string& refusal) {
    const std::string notice = WritableByOthersNotice();
    if (!refusal.starts_with(notice)) return {};
    return "make it writable by you alone (chmod go-w " + ShellWord(refusal.substr(notice.size())) + ")";
}

std::string ShellWord(const std::string& path) {
    constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+,:@%";
    if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
    std::string word = "'";
    for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

}  // namespace redere6
