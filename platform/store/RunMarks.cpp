#include "platform/store/RunMarks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/UniqueFd.h"
#include "platform/store/FolderCalls.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

namespace {

constexpr std::string_view kMarkPrefix = ".redere6-run.";

// A host's name as a mark writes it: a file name whatever bytes the name holds, within a file
// name's length with the other fields.
std::string MarkedHost(std::string_view host) {
    constexpr std::size_t kMaxMarkedHost = 150;
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string marked;
    for (const char c : host) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-')
            marked += c;
        else
            marked += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    if (marked.size() > kMaxMarkedHost) marked.resize(kMaxMarkedHost);
    return marked;
}

bool IsMarkedHost(std::string_view host) {
    if (host.empty()) return false;
    for (const char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '%'))
            return false;
    return true;
}

bool IsBootId(std::string_view boot) {
    for (const char c : boot)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    return true;
}

// The number `text` spells in decimal digits alone, when it does.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    if (text.empty() || read.ec != std::errc{} || read.ptr != end) return std::nullopt;
    return value;
}

// The text of a small file of /proc, when it can be read; errno set otherwise.
std::optional<std::string> ProcText(const char* path) {
    const UniqueFd fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return std::nullopt;
    std::string text;
    char chunk[1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > 65536) {
            errno = EFBIG;
            return std::nullopt;
        }
    }
}

RunMark ReadThisProcessMark() {
    RunMark mark;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) mark.Host = MarkedHost(host);
    if (mark.Host.empty()) mark.Host = "%00";
    if (auto boot = ProcText("/proc/sys/kernel/random/boot_id")) {
        while (!boot->empty() && boot->back() == '\n') boot->pop_back();
        if (IsBootId(*boot)) mark.Boot = *boot;
    }
    mark.Process = ::getpid();
    mark.Started = ProcessStart(mark.Process).value_or(0);
    return mark;
}

// The runs of this process that are going, by their numbers.
std::mutex heldRunsLock;
std::set<std::uint64_t> heldRuns;
std::atomic<std::uint64_t> runsMarked{0};

bool Held(std::uint64_t run) {
    const std::lock_guard guard(heldRunsLock);
    return heldRuns.contains(run);
}

RunLife Life(RunLife::Status state, std::string why = {}) { return {state, std::move(why)}; }

}  // namespace

std::string RunMarkName(const RunMark& mark) {
    return std::string(kMarkPrefix) + std::to_string(mark.Process) + "." + std::to_string(mark.Started) + "." +
           std::to_string(mark.Run) + "." + mark.Boot + "." + mark.Host;
}

std::optional<RunMark> RunMarkOfName(std::string_view name) {
    if (!name.starts_with(kMarkPrefix)) return std::nullopt;
    name.remove_prefix(kMarkPrefix.size());
    std::vector<std::string_view> fields;
    for (int field = 0; field < 4; ++field) {
        const std::size_t dot = name.find('.');
        if (dot == std::string_view::npos) return std::nullopt;
        fields.push_back(name.substr(0, dot));
        name.remove_prefix(dot + 1);
    }
    const auto process = Number(fields[0]);
    const auto started = Number(fields[1]);
    const auto run = Number(fields[2]);
    if (!process || *process == 0 || *process > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) ||
        !started || !run || !IsBootId(fields[3]) || !IsMarkedHost(name))
        return std::nullopt;
    return RunMark{std::string(name), std::string(fields[3]), static_cast<pid_t>(*process), *started, *run};
}

std::optional<std::uint64_t> ProcessStart(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const auto text = ProcText(path.c_str());
    if (!text) return std::nullopt;
    // "PID (COMMAND) STATE ..." where the command may hold anything: the fields follow the last ')'.
    const std::size_t close = text->rfind(')');
    std::vector<std::string_view> fields;
    std::string_view rest = close == std::string::npos ? std::string_view{} : std::string_view(*text).substr(close + 1);
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    // The state is the 3rd field of the line, the start the 22nd.
    if (fields.size() < 20) {
        errno = EINVAL;
        return std::nullopt;
    }
    if (fields[0] == "Z" || fields[0] == "X") {
        errno = ENOENT;
        return std::nullopt;
    }
    const auto started = Number(fields[19]);
    if (!started) errno = EINVAL;
    return started;
}

const RunMark& ThisProcessMark() {
    // Read again in a child a fork made: it is another process.
    static thread_local RunMark mark;
    if (mark.Process != ::getpid()) mark = ReadThisProcessMark();
    return mark;
}

RunLife LifeOfRun(const RunMark& mark) {
    const RunMark& self = ThisProcessMark();
    if (mark.Host != self.Host)
        return Life(RunLife::Status::Unknown, "a run on another host (" + mark.Host + ") made it");
    if (mark.Boot.empty() || self.Boot.empty() || mark.Started == 0)
        return Life(RunLife::Status::Unknown, "whether the run that made it has ended cannot be told here");
    if (mark.Boot != self.Boot) return Life(RunLife::Status::Ended);
    if (mark.Process == self.Process && mark.Started == self.Started)
        return Held(mark.Run) ? Life(RunLife::Status::Going, "a run of this process is still using it")
                              : Life(RunLife::Status::Ended);
    const auto started = ProcessStart(mark.Process);
    if (!started && errno == ENOENT) return Life(RunLife::Status::Ended);
    if (!started)
        return Life(RunLife::Status::Unknown, "whether process " + std::to_string(mark.Process) +
                                                  ", which made it, has ended cannot be told (" + SystemReason(errno) +
                                                  ")");
    if (*started != mark.Started) return Life(RunLife::Status::Ended);
    return Life(RunLife::Status::Going,
                "the run that made it is still going (process " + std::to_string(mark.Process) + ")");
}

RunFolderLife LifeOfRunFolder(int runFd, const PublishCalls& calls) {
    const Look<std::vector<std::string>> listed = EntryNamesOf(calls, runFd);
    if (!listed.Present())
        return {RunFolderLife::Status::Unknown, "it cannot be listed (" + SystemReason(listed.Error()) + ")", {}};
    const std::vector<std::string>& names = *listed;
    if (names.empty()) return {RunFolderLife::Status::Empty, {}, {}};
    std::optional<RunMark> mark;
    std::string markName;
    for (const std::string& name : names) {
        auto found = RunMarkOfName(name);
        if (!found) continue;
        if (mark) return {RunFolderLife::Status::Unknown, "it names more than one run", {}};
        mark = std::move(found);
        markName = name;
    }
    if (!mark)
        return {
            RunFolderLife::Status::Unknown, "it names no run (an earlier version of this tool may have left it)", {}};
    const RunLife life = LifeOfRun(*mark);
    const auto state = life.State == RunLife::Status::Ended   ? RunFolderLife::Status::Ended
                       : life.State == RunLife::Status::Going ? RunFolderLife::Status::Going
                                                              : RunFolderLife::Status::Unknown;
    return {state, life.Why, std::move(markName)};
}

void SweepLeftRunFolders(int folderFd, const PublishCalls& calls) {
    // A listing that fails sweeps nothing: what it would have found is swept by a later claim.
    const Look<std::vector<std::string>> listed = EntryNamesOf(calls, folderFd);
    if (!listed.Present()) return;
    for (const std::string& name : *listed) {
        const auto mark = RunMarkOfName(name);
        if (!mark || LifeOfRun(*mark).State != RunLife::Status::Ended) continue;
        if (const UniqueFd left(calls.OpenFolder(folderFd, name.c_str())); left.Valid())
            RemoveFolderAt(folderFd, name, left.Get(), calls);
    }
}

OwnRun::OwnRun() : mark_(ThisProcessMark()) {
    mark_.Run = runsMarked.fetch_add(1) + 1;
    name_ = RunMarkName(mark_);
    const std::lock_guard guard(heldRunsLock);
    heldRuns.insert(mark_.Run);
}

OwnRun::OwnRun(OwnRun&& other) noexcept : mark_(std::move(other.mark_)), name_(std::move(other.name_)) {
    other.held_ = false;
}

OwnRun::~OwnRun() {
    if (!held_) return;
    const std::lock_guard guard(heldRunsLock);
    heldRuns.erase(mark_.Run);
}

}  // namespace redere6
