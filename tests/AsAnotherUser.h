#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// The text `work` gives, worked out as a user who may not read or write all that root may: in a
// child that drops to "nobody" when the test runs as root (`asNobody` told that user first, to
// hand it what it must own), else in this process. Nullopt, with the reason, where no child can
// drop to that user.
inline std::optional<std::string> TextAsAnotherUser(const std::function<std::string()>& work, std::string& why,
                                                    const std::function<void(const passwd&)>& asNobody = {}) {
    if (::geteuid() != 0) return work();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
        why = "no user \"nobody\" to run as";
        return std::nullopt;
    }
    if (asNobody) asNobody(*nobody);
    int ends[2];
    if (::pipe(ends) != 0) {
        why = "no pipe";
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(1);
        const std::string text = work();
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(ends[1], text.data() + at, text.size() - at);
            if (n <= 0) ::_exit(1);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "this system lets no child drop to user \"nobody\"";
        return std::nullopt;
    }
    return text;
}

}  // namespace testsupport
