/*
 * Builds the sentences that tell the user how to fix a folder's owner or permissions. Users are
 * named through the user database, with the number as fallback. Paths are quoted as shell words,
 * and chown and chmod commands and mount options are filled into remedy texts. GiveBackRemedy
 * combines UserName with GiveBackCommand for one folder.
 */
#include "platform/UserRemedies.h"

#include <pwd.h>
#include <unistd.h>

#include <string_view>
#include <vector>

namespace redere6 {

uid_t ThisUser() { return ::geteuid(); }

namespace {

// The name the user database gives `uid`, empty when it gives none.
std::string NameInDatabase(uid_t uid) {
    // sysconf gives -1 where the system sets no limit, and 16384 bytes are then used.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An error (including a buffer too small for the entry), no entry, or an empty name all give
    // an empty result.
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return {};
}

}  // namespace

std::string UserName(uid_t uid) {
    std::string name = NameInDatabase(uid);
    // A uid of 1234 with no entry gives "user 1234".
    return name.empty() ? "user " + std::to_string(uid) : name;
}

std::string ShellWord(const std::string& path) {
    constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+,:@%";
    // An empty path is quoted too, as '', so that it stays one word.
    if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
    std::string word = "'";
    // Each single quote closes the quote, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    for (const char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

std::string CloseToOthersRemedy(const std::string& folder) {
    return "make it writable by you alone (chmod go-w " + ShellWord(folder) + ")";
}

std::string GiveBackCommand(const std::vector<std::string>& folders) {
    // chown takes the number of a user the database does not name.
    std::string user = NameInDatabase(ThisUser());
    if (user.empty()) user = std::to_string(ThisUser());
    // The user name is quoted as well, since the database may hold characters a shell reads.
    std::string command = "sudo chown -R " + ShellWord(user);
    for (const std::string& folder : folders) command += " " + ShellWord(folder);
    return command;
}

std::string GiveBackRemedy(uid_t owner, const std::string& what, const std::string& folder) {
    const std::string name = UserName(owner);
    // For root (uid 0) the owner is the administrator, so only "an administrator" is named.
    const std::string who = owner == 0 ? "an administrator" : name + " or an administrator";
    return what + " belongs to " + name + ": " + who + " must give it back (" + GiveBackCommand({folder}) +
           ") or remove it, or choose another app folder";
}

std::string MountRemedy(const std::string& fileSystem, bool ownedByAnother) {
    // Only this exact text picks file and folder modes; any other file system name gets a umask.
    const bool share = fileSystem == "a network share";
    const std::string modes = share ? "file_mode=0644,dir_mode=0755" : "umask=022";
    const std::string what = share ? "modes that keep" : "a umask that keeps";
    const std::string intro = std::string("no ") + (ownedByAnother ? "chown" : "chmod") + " helps on " + fileSystem +
                              ", which keeps no permissions: mount it ";
    if (!ownedByAnother) return intro + "with " + what + " others from writing (" + modes + ")";
    // uid= is this process's effective user, so the mounted folder shows as the user's own.
    return intro + "as yours with " + what + " others from writing (uid=" + std::to_string(ThisUser()) + "," + modes +
           ")";
}

}  // namespace redere6
