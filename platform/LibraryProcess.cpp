#include "platform/LibraryProcess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>

#include "platform/StopSignals.h"

extern char** environ;

namespace redere6 {

namespace {

using Clock = std::chrono::steady_clock;

// Well inside the 100 ms the wait callback is promised.
constexpr std::chrono::milliseconds kPollStep{50};
constexpr std::chrono::milliseconds kReapStep{5};
// What one drain reads before the deadline and the wait callback get their turn.
constexpr std::size_t kDrainBudget = 1 << 20;

// A pipe end numbered 3 or above, so that no dup2 onto 0, 1 or 2 in the child meets it.
UniqueFd AboveStandard(int fd) {
    if (fd < 0 || fd > 2) return UniqueFd(fd);
    UniqueFd moved(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
    ::close(fd);
    return moved;
}

struct Pipe {
    UniqueFd Read;
    UniqueFd Write;
};

bool MakePipe(Pipe& pipe) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pipe.Read = AboveStandard(fds[0]);
    pipe.Write = AboveStandard(fds[1]);
    return pipe.Read.Valid() && pipe.Write.Valid();
}

bool SetNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A write to a program that has gone raises SIGPIPE, whose default ends this process: it is
// blocked for the write and a SIGPIPE the write raised is taken back before it is unblocked.
ssize_t WriteWithoutSigpipe(int fd, std::string_view bytes) {
    sigset_t pipeOnly;
    ::sigemptyset(&pipeOnly);
    ::sigaddset(&pipeOnly, SIGPIPE);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
    sigset_t pending;
    ::sigpending(&pending);
    const bool alreadyPending = ::sigismember(&pending, SIGPIPE) == 1;

    ssize_t written = 0;
    do written = ::write(fd, bytes.data(), bytes.size());
    while (written < 0 && errno == EINTR);
    const int writeError = errno;
    if (written < 0 && writeError == EPIPE && !alreadyPending) {
        const timespec none{};
        while (::sigtimedwait(&pipeOnly, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = writeError;
    return written;
}

// Orphans of a program's group come back to this process, so they can be reaped.
void BecomeSubreaper() { [[maybe_unused]] static const bool done = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0; }

// What the child sends the parent on its report pipe when a step fails: the step and its errno.
struct ChildReport {
    int Error = 0;
    bool AtExec = false;
};

// A step of the child that failed: its errno goes to the parent on `report`.
[[noreturn]] void FailInChild(int report, bool atExec = false) {
    const ChildReport failed{errno, atExec};
    [[maybe_unused]] const ssize_t sent = ::write(report, &failed, sizeof failed);
    ::_exit(127);
}

// The errors by which exec refuses the program itself, not the system's want of a resource.
bool RefusesTheProgram(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case ENOEXEC:
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
        case EISDIR:
        case ELIBBAD:
        case EINVAL: return true;
        default: return false;
    }
}

// The child between fork and exec: async-signal-safe calls only, as the parent may run threads.
// A step that fails sends its errno on `report` (closed by the exec when all went well).
[[noreturn]] void BecomeProgram(const char* program, char* const argv[], int input, int output, const char* workFolder,
                                pid_t parent, int report) {
    // The program dies with this process, also when this process is killed and cannot end it.
    if (::setpgid(0, 0) != 0 || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) FailInChild(report);
    // The parent may have died before the line above took effect.
    if (::getppid() != parent) ::_exit(127);
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0) FailInChild(report);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0 || ::dup2(null, STDERR_FILENO) < 0 || ::chdir(workFolder) != 0) FailInChild(report);
    // Signals this process catches, ignores or blocks are not handed down.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigemptyset(&usual.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal) ::sigaction(signal, &usual, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // No descriptor of ours but the standard three reaches the program.
    if (::close_range(STDERR_FILENO + 1, ~0u, CLOSE_RANGE_CLOEXEC) != 0) FailInChild(report);
    ::execve(program, argv, environ);
    FailInChild(report, true);
}

// Waits for the child's exec: true when it took place, else the child is reaped and `failure`
// says why.
bool Executed(pid_t pid, UniqueFd report, StartFailure& failure) {
    ChildReport failed;
    ssize_t got = 0;
    do got = ::read(report.Get(), &failed, sizeof failed);
    while (got < 0 && errno == EINTR);
    if (got == 0) return true;
    // A report that could not be read is a failure of the system.
    failure = got == static_cast<ssize_t>(sizeof failed)
                  ? StartFailure{failed.Error, failed.AtExec && RefusesTheProgram(failed.Error)}
                  : StartFailure{got < 0 ? errno : EIO, false};
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
}

}  // namespace

std::unique_ptr<LibraryProcess> LibraryProcess::Start(const std::string& program, const std::string& workFolder,
                                                      EndingGraces graces, const ExchangeCalls& calls,
                                                      StartFailure& failure) {
    const auto failed = [&failure] {
        failure = {errno, false};
        return nullptr;
    };
    BecomeSubreaper();
    Pipe input;
    Pipe output;
    if (!MakePipe(input) || !MakePipe(output)) return failed();
    if (!SetNonBlocking(input.Write.Get()) || !SetNonBlocking(output.Read.Get())) return failed();
    Pipe report;
    if (!MakePipe(report)) return failed();

    std::string argv0 = program;
    char* argv[] = {argv0.data(), nullptr};
    const pid_t parent = ::getpid();
    const pid_t pid = calls.Fork();
    if (pid < 0) return failed();
    if (pid == 0)
        BecomeProgram(program.c_str(), argv, input.Read.Get(), output.Write.Get(), workFolder.c_str(), parent,
                      report.Write.Get());
    // Also here, so that the group exists before any signal is sent to it.
    ::setpgid(pid, pid);
    report.Write.Reset();
    if (!Executed(pid, std::move(report.Read), failure)) return nullptr;
    return std::unique_ptr<LibraryProcess>(
        new LibraryProcess(pid, std::move(input.Write), std::move(output.Read), graces));
}

LibraryProcess::LibraryProcess(pid_t pid, UniqueFd input, UniqueFd output, EndingGraces graces)
    : pid_(pid), input_(std::move(input)), output_(std::move(output)), graces_(graces) {}

LibraryProcess::~LibraryProcess() { End(); }

LibraryProcess::Waited LibraryProcess::Await(std::string_view request, std::string_view answer,
                                             Clock::time_point deadline, const ExchangeWait& wait) {
    std::string_view unsent = request;
    for (;;) {
        if (!unsent.empty()) {
            const ssize_t written = WriteWithoutSigpipe(input_.Get(), unsent);
            if (written > 0)
                unsent.remove_prefix(static_cast<std::size_t>(written));
            else if (written < 0 && errno != EAGAIN)
                unsent = {};  // the program no longer reads: its end shows on its output
        }
        if (ExchangeInterrupted()) return Waited::Aborted;
        const auto now = Clock::now();
        if (now >= deadline) return Waited::TimedOut;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        pollfd watched[2] = {{output_.Get(), POLLIN, 0}, {input_.Get(), POLLOUT, 0}};
        const int ready = ::poll(watched, unsent.empty() ? 1 : 2, static_cast<int>(std::min(left, kPollStep).count()));
        if (ready < 0 && errno != EINTR) return Waited::Ended;
        bool closed = false;
        if (ready > 0 && watched[0].revents != 0) {
            if (Drain(answer, closed)) return Waited::Answered;
            if (closed) return Waited::Ended;
        }
        // An answer written just before the program ended is still in the pipe.
        if (ProgramExited()) return Drain(answer, closed) ? Waited::Answered : Waited::Ended;
        if (!wait()) return Waited::Aborted;
    }
}

bool LibraryProcess::Drain(std::string_view answer, bool& closed) {
    char chunk[65536];
    for (std::size_t budget = kDrainBudget; budget > 0;) {
        const ssize_t got = ::read(output_.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            closed = errno != EAGAIN;
            return false;
        }
        if (got == 0) {
            closed = true;
            return false;
        }
        const std::string_view bytes(chunk, static_cast<std::size_t>(got));
        if (answer.empty() || bytes.find(answer) != std::string_view::npos) return true;
        // The answer may be split between two reads: the kept tail and the head of this one.
        const std::size_t keep = answer.size() - 1;
        std::string joint = tail_;
        joint.append(bytes.substr(0, std::min(bytes.size(), keep)));
        if (joint.find(answer) != std::string::npos) return true;
        if (bytes.size() >= keep)
            tail_.assign(bytes.substr(bytes.size() - keep));
        else
            tail_ = joint.substr(joint.size() - std::min(joint.size(), keep));
        budget -= std::min(budget, bytes.size());
    }
    return false;
}

bool LibraryProcess::ProgramExited() const {
    siginfo_t info{};
    // WNOWAIT: the program stays unreaped until its group has ended, so its id cannot be taken
    // by another process meanwhile.
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno == ECHILD;
    return info.si_pid != 0;
}

void LibraryProcess::SendAndClose(std::string_view bytes) {
    while (!bytes.empty() && input_.Valid()) {
        const ssize_t written = WriteWithoutSigpipe(input_.Get(), bytes);
        if (written <= 0) break;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    input_.Reset();
}

bool LibraryProcess::ReapGroupUntil(Clock::time_point until) const {
    for (;;) {
        const pid_t reaped = ::waitpid(-pid_, nullptr, WNOHANG);
        if (reaped > 0 || (reaped < 0 && errno == EINTR)) continue;
        // No child here is left in the group. A member that is no child here (only when this
        // process could not become a subreaper) is still waited for.
        if (reaped < 0 && ::kill(-pid_, 0) != 0) return true;
        if (Clock::now() >= until || ExchangeInterrupted()) return false;
        std::this_thread::sleep_for(kReapStep);
    }
}

void LibraryProcess::End() {
    if (ended_) return;
    ended_ = true;
    input_.Reset();
    output_.Reset();
    // The user who stops this process waits for no grace.
    if (!ExchangeInterrupted()) {
        if (ReapGroupUntil(Clock::now() + graces_.Exit)) return;
        ::kill(-pid_, SIGTERM);
        if (ReapGroupUntil(Clock::now() + graces_.Term)) return;
    }
    ::kill(-pid_, SIGKILL);
    while (::waitpid(-pid_, nullptr, 0) > 0 || errno == EINTR) {
    }
}

}  // namespace redere6
