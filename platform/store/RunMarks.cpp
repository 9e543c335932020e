#include "platform/store/RunMarks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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
#include "platform/store/Sha256.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

namespace {

constexpr std::string_view kMarkPrefix = ".redere6-run.";

constexpr std::string_view kNoMachine = "none";

// What a mark's machine field starts with where it holds the machine's keyed hash.
constexpr char kKeyedMachine = 'k';

// This tool's own application id, the message of a machine's keyed hash: fixed, so that every run
// of the machine names it alike.
constexpr std::array<std::uint8_t, 16> kApplicationId = {0x4b, 0x98, 0xd0, 0x08, 0xa7, 0xd6, 0x46, 0xf2,
                                                         0xa8, 0x53, 0x70, 0x4f, 0x50, 0xc0, 0x15, 0xa1};

// The kernel's first PID namespace by the inode of its /proc/PID/ns/pid (PROC_PID_INIT_INO): a
// process in it sees every process of the machine in its /proc.
constexpr std::uint64_t kFirstPidNamespace = 0xEFFFFFFC;

// A host's name as a mark writes it: a file name whatever bytes the name holds, within a file
// name's 255 bytes with the other fields at their longest (221 bytes).
std::string MarkedHost(std::string_view host) {
    constexpr std::size_t kMaxMarkedHost = 32;
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string marked;
    for (const char c : host) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-')
            marked += c;
        else
            marked += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
    if (marked.size() <= kMaxMarkedHost) return marked;
    // Cut before an escape the cut would split.
    std::size_t cut = kMaxMarkedHost;
    for (std::size_t at = cut - 2; at < kMaxMarkedHost; ++at)
        if (marked[at] == '%') cut = std::min(cut, at);
    marked.resize(cut);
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

bool IsHex128(std::string_view text) {
    if (text.size() != 32) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A machine id as /etc/machine-id gives it: 32 lowercase hex digits, not all zero.
bool IsMachineId(std::string_view machine) {
    return IsHex128(machine) && machine.find_first_not_of('0') != std::string_view::npos;
}

// The number `text` spells in decimal digits alone, when it does.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value);
    if (text.empty() || read.ec != std::errc{} || read.ptr != end) return std::nullopt;
    return value;
}

// The text of the small file `name` of the system's folder (of /proc, /etc) open as `folderFd`, read
// through `calls`: any failure, ENOENT too, is a failed read.
Look<std::string> SystemText(const PublishCalls& calls, int folderFd, const char* name) {
    const UniqueFd fd(calls.OpenToRead(folderFd, name));
    if (!fd.Valid()) return Look<std::string>::FailedWith(errno);
    std::string text;
    char chunk[1024];
    for (;;) {
        const ssize_t got = calls.ReadAt(fd.Get(), chunk, sizeof chunk, static_cast<off_t>(text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Look<std::string>::FailedWith(errno);
        if (got == 0) return Look<std::string>::Found(std::move(text));
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > 65536) return Look<std::string>::FailedWith(EFBIG);
    }
}

// A process's stat line cut into its fields: the pid first, then the fields after the command,
// which may hold anything ("PID (COMMAND) STATE ..."), from the state on.
struct StatLine {
    std::optional<std::uint64_t> Pid;
    std::vector<std::string_view> Fields;
};
StatLine StatFields(std::string_view text) {
    StatLine line{Number(text.substr(0, text.find(' '))), {}};
    const std::size_t close = text.rfind(')');
    std::string_view rest = close == std::string_view::npos ? std::string_view{} : text.substr(close + 1);
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        line.Fields.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return line;
}

// Of the fields from the state on: the state, the number of threads, the start.
constexpr std::size_t kStateField = 0;
constexpr std::size_t kThreadsField = 17;
constexpr std::size_t kStartField = 19;

// The pids the status of a process lists on its "NSpid:" line: its number in each PID namespace
// from the one of the /proc read down to its own.
std::vector<std::string_view> NamespacePids(std::string_view status) {
    constexpr std::string_view kLine = "\nNSpid:";
    const std::size_t at = status.find(kLine);
    std::vector<std::string_view> pids;
    if (at == std::string_view::npos) return pids;
    std::string_view rest = status.substr(at + kLine.size());
    rest = rest.substr(0, rest.find('\n'));
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        pids.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    return pids;
}

// The namespace `name` names inside the /proc folder open as `folderFd` ("ns/pid"): absent by
// ENOENT only.
Look<NamespaceId> NamespaceAt(const PublishCalls& calls, int folderFd, const char* name) {
    struct stat info {};
    if (calls.StatusFollowed(folderFd, name, &info) != 0)
        return errno == ENOENT ? Look<NamespaceId>::Missing() : Look<NamespaceId>::FailedWith(errno);
    return Look<NamespaceId>::Found({static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)});
}

std::string OwnHost() {
    char host[256] = {};
    std::string marked;
    if (::gethostname(host, sizeof host - 1) == 0) marked = MarkedHost(host);
    return marked.empty() ? "%00" : marked;
}

// This machine's id, read through `calls`; empty, with `why`, where it cannot be: a missing file
// and any failure alike leave the machine unnamed, so that no other boot is judged to be its.
std::string OwnMachine(const PublishCalls& calls, std::string& why) {
    const UniqueFd etc(calls.OpenChosenFolder("/etc"));
    if (!etc.Valid()) {
        why = "/etc: " + SystemReason(errno);
        return {};
    }
    const Look<std::string> text = SystemText(calls, etc.Get(), "machine-id");
    if (!text.Present()) {
        why = "/etc/machine-id: " + SystemReason(text.Error());
        return {};
    }
    std::string_view id = *text;
    if (id.ends_with('\n')) id.remove_suffix(1);
    if (!IsMachineId(id)) {
        why = "/etc/machine-id shows no machine id";
        return {};
    }
    return MachineKey(id);
}

// The runs of this process that are going, by their numbers.
std::mutex heldRunsLock;
std::set<std::uint64_t> heldRuns;
std::atomic<std::uint64_t> runsMarked{0};

bool Held(std::uint64_t run) {
    const std::lock_guard guard(heldRunsLock);
    return heldRuns.contains(run);
}

RunLife Life(RunLife::Status state, std::string why = {}, std::string completes = {}) {
    return {state, std::move(why), std::move(completes)};
}

std::string NamespaceText(const NamespaceId& id) { return std::to_string(id.Device) + "-" + std::to_string(id.Inode); }

std::optional<NamespaceId> NamespaceOfText(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto device = Number(text.substr(0, dash));
    const auto inode = Number(text.substr(dash + 1));
    if (!device || !inode) return std::nullopt;
    return NamespaceId{*device, *inode};
}

// The fields of a mark's name after its prefix, split at each dot; none when it has more than the
// longest mark has.
std::optional<std::vector<std::string_view>> MarkFields(std::string_view name) {
    std::vector<std::string_view> fields;
    for (;;) {
        if (fields.size() == 8) return std::nullopt;
        const std::size_t dot = name.find('.');
        fields.push_back(name.substr(0, dot));
        if (dot == std::string_view::npos) return fields;
        name.remove_prefix(dot + 1);
    }
}

// Whether a run of another boot than this process's has ended: one of this machine has, since the
// machine booted again; one of another machine (a share mounted on two) never is, nor one whose
// machine cannot be told from this one.
RunLife OfAnotherBoot(const RunMark& mark, const OwnMarkReading& self) {
    const RunMark& own = self.Mark;
    if (mark.Machine.empty())
        return Life(RunLife::Status::Unknown,
                    "a run in another boot made it, and whether on this machine cannot be told (its mark names no "
                    "machine)");
    if (own.Machine.empty())
        return Life(RunLife::Status::Unknown,
                    "a run in another boot made it, and whether on this machine cannot be told (" + self.Unnamed + ")",
                    "a run on the machine that made it (" + mark.Host + ") that can read its machine id");
    if (mark.Machine == own.Machine) return Life(RunLife::Status::Ended);
    if (mark.Host != own.Host)
        return Life(RunLife::Status::Unknown, "a run on another machine (" + mark.Host + ") made it",
                    "a run on that machine");
    return Life(RunLife::Status::Unknown, "a run on another machine of this host's name made it",
                "a run on that machine");
}

// Whether process `name` of the /proc open as `procFd` is of that /proc's own PID namespace, as its
// status tells anyone who may not look at its namespace links (another user's process, a machine's
// init): it lists the process under one number alone.
bool OfThisPidNamespace(const PublishCalls& calls, int procFd, const std::string& name) {
    const Look<std::string> status = SystemText(calls, procFd, (name + "/status").c_str());
    return status.Present() && NamespacePids(*status).size() == 1;
}

// Whether a process of the machine runs in the namespace `ns` of `kind` ("pid", "time"), as the
// /proc mounted here shows its processes: found with the number of one that does, or 0; failed
// with the look that failed. A process that ends meanwhile runs in none.
Look<pid_t> ProcessIn(const PublishCalls& calls, const char* kind, const NamespaceId& ns, std::string& failedAt) {
    const UniqueFd proc(calls.OpenChosenFolder("/proc"));
    failedAt = "/proc";
    if (!proc.Valid()) return Look<pid_t>::FailedWith(errno);
    const Look<std::vector<std::string>> listed = EntryNamesOf(calls, proc.Get());
    if (!listed.Present()) return Look<pid_t>::FailedWith(listed.Error());
    for (const std::string& name : *listed) {
        const auto number = Number(name);
        if (!number || *number == 0 || *number > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
            continue;
        const auto pid = static_cast<pid_t>(*number);
        const std::string link = name + "/ns/" + kind;
        failedAt = "/proc/" + link;
        const Look<NamespaceId> in = NamespaceAt(calls, proc.Get(), link.c_str());
        if (in.Present() && *in == ns) return Look<pid_t>::Found(pid);
        if (in.Present()) continue;
        if (in.Failed() && !(kind == std::string_view("pid") && OfThisPidNamespace(calls, proc.Get(), name)))
            return Look<pid_t>::FailedWith(in.Error());
        if (in.Failed()) continue;
        // ENOENT: the process has ended, or only its first thread has and the others run on in a
        // namespace its link no longer shows.
        const Look<std::uint64_t> started = ProcessStart(pid, calls);
        if (started.Present()) return Look<pid_t>::FailedWith(ENOENT);
        if (started.Failed()) {
            failedAt = "/proc/" + name;
            return Look<pid_t>::FailedWith(started.Error());
        }
    }
    return Look<pid_t>::Found(0);
}

// Whether a run of this boot in another PID or time namespace has ended: once no process runs in
// that namespace. A PID namespace whose processes have all ended never takes another, and a run
// never leaves its time namespace. Its processes all show in this /proc where this process is of
// the machine's first PID namespace, or, for a time namespace, of the run's own PID namespace.
RunLife OfAnotherNamespace(const RunMark& mark, const RunMark& own, const PublishCalls& calls) {
    const bool pids = mark.Pids != own.Pids;
    const std::string made =
        std::string("a run in another ") + (pids ? "PID" : "time") + " namespace (a container or a sandbox) made it";
    const std::string inIt = "a run in that namespace";
    // A namespace the mark or this process could not name (a kernel without time namespaces, as
    // either saw it) cannot be looked for.
    if (!pids && (mark.Times == NamespaceId{} || own.Times == NamespaceId{}))
        return Life(RunLife::Status::Unknown, made, inIt);
    if (pids && own.Pids.Inode != kFirstPidNamespace)
        return Life(RunLife::Status::Unknown, made + ", and this run cannot see that namespace's processes", inIt);
    std::string failedAt;
    const Look<pid_t> process = ProcessIn(calls, pids ? "pid" : "time", pids ? mark.Pids : mark.Times, failedAt);
    if (process.Failed())
        return Life(RunLife::Status::Unknown,
                    made + ", and whether that namespace is still in use cannot be told (" + failedAt + ": " +
                        SystemReason(process.Error()) + ")",
                    inIt + ", or a run here that can read /proc");
    if (*process == 0) return Life(RunLife::Status::Ended);
    return Life(RunLife::Status::Unknown,
                made + ", and that namespace is still in use (process " + std::to_string(*process) + ")",
                inIt + ", or a run here once that namespace has ended");
}

// Whether the run a mark names has ended, judged by this process as `self` tells it.
RunLife Judged(const RunMark& mark, const OwnMarkReading& self, const PublishCalls& calls) {
    if (mark.Earlier)
        return Life(RunLife::Status::Unknown,
                    "an earlier version of this tool made it, and its mark cannot tell whether that run has ended");
    if (mark.Started == 0)
        return Life(RunLife::Status::Unknown, "the run that made it could not tell which process it was");
    if (!self.Untold.empty())
        return Life(RunLife::Status::Unknown,
                    "whether the run that made it has ended cannot be told here (" + self.Untold + ")",
                    "a run that can tell which process it is");
    const RunMark& own = self.Mark;
    if (mark.Boot != own.Boot) return OfAnotherBoot(mark, self);
    if (mark.Pids != own.Pids || mark.Times != own.Times) return OfAnotherNamespace(mark, own, calls);
    if (mark.Process == own.Process && mark.Started == own.Started)
        return Held(mark.Run) ? Life(RunLife::Status::Going, "a run of this process is still using it")
                              : Life(RunLife::Status::Ended);
    const Look<std::uint64_t> started = ProcessStart(mark.Process, calls);
    if (started.Absent()) return Life(RunLife::Status::Ended);
    if (started.Failed())
        return Life(RunLife::Status::Unknown,
                    "whether process " + std::to_string(mark.Process) + ", which made it, has ended cannot be told (" +
                        SystemReason(started.Error()) + ")",
                    "a run that can read /proc");
    if (*started != mark.Started) return Life(RunLife::Status::Ended);
    return Life(RunLife::Status::Going,
                "the run that made it is still going (process " + std::to_string(mark.Process) + ")");
}

}  // namespace

std::string MachineKey(std::string_view machineId) {
    std::array<std::uint8_t, 16> id{};
    for (std::size_t i = 0; i < id.size() && 2 * i + 1 < machineId.size(); ++i)
        std::from_chars(machineId.data() + 2 * i, machineId.data() + 2 * i + 2, id[i], 16);
    Sha256Digest keyed = HmacSha256(id, kApplicationId);
    // A version 4 UUID's bits, as systemd's.
    keyed[6] = static_cast<std::uint8_t>((keyed[6] & 0x0F) | 0x40);
    keyed[8] = static_cast<std::uint8_t>((keyed[8] & 0x3F) | 0x80);
    constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < 16; ++i) text += {kHex[keyed[i] >> 4], kHex[keyed[i] & 15]};
    return text;
}

std::string RunMarkName(const RunMark& mark) {
    const std::string machine = mark.Machine.empty() ? std::string(kNoMachine) : kKeyedMachine + mark.Machine;
    return std::string(kMarkPrefix) + std::to_string(mark.Process) + "." + std::to_string(mark.Started) + "." +
           std::to_string(mark.Run) + "." + mark.Boot + "." + machine + "." + NamespaceText(mark.Pids) + "." +
           NamespaceText(mark.Times) + "." + mark.Host;
}

std::optional<RunMark> RunMarkOfName(std::string_view name) {
    if (!name.starts_with(kMarkPrefix)) return std::nullopt;
    const auto fields = MarkFields(name.substr(kMarkPrefix.size()));
    // Earlier versions' marks: without namespaces, "PID.STARTED.RUN.BOOT.HOST"; without the
    // machine, "PID.STARTED.RUN.BOOT.PIDNS.TIMENS.HOST".
    if (!fields || (fields->size() != 5 && fields->size() != 7 && fields->size() != 8)) return std::nullopt;
    const bool earlier = fields->size() == 5;
    const bool namesMachine = fields->size() == 8;
    const auto process = Number((*fields)[0]);
    const auto started = Number((*fields)[1]);
    const auto run = Number((*fields)[2]);
    const std::string_view boot = (*fields)[3];
    const std::string_view host = fields->back();
    if (!process || *process == 0 || *process > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) ||
        !started || !run || !IsBootId(boot) || !IsMarkedHost(host))
        return std::nullopt;
    RunMark mark{std::string(host), std::string(boot), {}, {}, static_cast<pid_t>(*process), *started, *run, earlier};
    if (earlier) return mark;
    const std::size_t namespaces = namesMachine ? 5 : 4;
    const auto pids = NamespaceOfText((*fields)[namespaces]);
    const auto times = NamespaceOfText((*fields)[namespaces + 1]);
    if (!pids || !times) return std::nullopt;
    mark.Pids = *pids;
    mark.Times = *times;
    if (!namesMachine) return mark;
    const std::string_view machine = (*fields)[4];
    if (machine.size() == 33 && machine.front() == kKeyedMachine && IsHex128(machine.substr(1)))
        mark.Machine = std::string(machine.substr(1));
    else if (IsMachineId(machine))
        mark.Machine = MachineKey(machine);
    else if (machine != kNoMachine)
        return std::nullopt;
    return mark;
}

Look<std::uint64_t> ProcessStart(pid_t pid, const PublishCalls& calls) {
    const std::string path = "/proc/" + std::to_string(pid);
    const UniqueFd process(calls.OpenChosenFolder(path.c_str()));
    // Only ENOENT says the process is gone: any other failure tells nothing of it.
    if (!process.Valid())
        return errno == ENOENT ? Look<std::uint64_t>::Missing() : Look<std::uint64_t>::FailedWith(errno);
    const Look<std::string> text = SystemText(calls, process.Get(), "stat");
    if (!text.Present()) return Look<std::uint64_t>::FailedWith(text.Error());
    const StatLine line = StatFields(*text);
    if (line.Fields.size() <= kStartField) return Look<std::uint64_t>::FailedWith(EINVAL);
    // A zombie whose threads have all exited has ended; a thread group's first thread shows as a
    // zombie too once it exits while the others go on, and the threads count them.
    const std::string_view state = line.Fields[kStateField];
    if ((state == "Z" || state == "X") && line.Fields[kThreadsField] == "1") return Look<std::uint64_t>::Missing();
    const auto started = Number(line.Fields[kStartField]);
    return started ? Look<std::uint64_t>::Found(*started) : Look<std::uint64_t>::FailedWith(EINVAL);
}

OwnMarkReading ReadOwnMark(const PublishCalls& calls) {
    OwnMarkReading own;
    own.Mark.Host = OwnHost();
    own.Mark.Process = ::getpid();
    const auto untold = [&own](std::string why) {
        own.Untold = std::move(why);
        return own;
    };
    const auto failed = [&own](const std::string& path, int error) {
        own.UntoldRead = SystemFailure("read", path, error);
        return path + ": " + SystemReason(error);
    };
    const UniqueFd self(calls.OpenChosenFolder("/proc/self"));
    if (!self.Valid()) return untold(failed("/proc/self", errno));
    const Look<NamespaceId> pids = NamespaceAt(calls, self.Get(), "ns/pid");
    if (!pids.Present()) return untold(failed("/proc/self/ns/pid", pids.Absent() ? ENOENT : pids.Error()));
    // ENOENT: a kernel without time namespaces, whose processes all share one clock.
    const Look<NamespaceId> times = NamespaceAt(calls, self.Get(), "ns/time");
    if (times.Failed()) return untold(failed("/proc/self/ns/time", times.Error()));
    const Look<std::string> stat = SystemText(calls, self.Get(), "stat");
    if (!stat.Present()) return untold(failed("/proc/self/stat", stat.Error()));
    const StatLine line = StatFields(*stat);
    const auto started = line.Fields.size() > kStartField ? Number(line.Fields[kStartField]) : std::nullopt;
    if (!line.Pid || !started || *started == 0) return untold("/proc/self/stat shows no pid and start");
    // The pids of the /proc mounted here are this process's namespace's only when it lists the
    // process under one number, as in its own namespace alone.
    const Look<std::string> status = SystemText(calls, self.Get(), "status");
    if (!status.Present()) return untold(failed("/proc/self/status", status.Error()));
    const std::vector<std::string_view> numbers = NamespacePids(*status);
    if (numbers.size() != 1 || Number(numbers[0]) != line.Pid || *line.Pid != static_cast<std::uint64_t>(::getpid()))
        return untold("the /proc mounted here is not of this process's PID namespace");
    const UniqueFd random(calls.OpenChosenFolder("/proc/sys/kernel/random"));
    if (!random.Valid()) return untold(failed("/proc/sys/kernel/random", errno));
    const Look<std::string> boot = SystemText(calls, random.Get(), "boot_id");
    if (!boot.Present()) return untold(failed("/proc/sys/kernel/random/boot_id", boot.Error()));
    std::string_view id = *boot;
    if (id.ends_with('\n')) id.remove_suffix(1);
    if (id.size() != 36 || !IsBootId(id)) return untold("/proc/sys/kernel/random/boot_id shows no boot id");
    own.Mark.Boot = std::string(id);
    own.Mark.Machine = OwnMachine(calls, own.Unnamed);
    own.Mark.Pids = *pids;
    own.Mark.Times = times.Present() ? *times : NamespaceId{};
    own.Mark.Process = static_cast<pid_t>(*line.Pid);
    own.Mark.Started = *started;
    return own;
}

RunLife LifeOfRun(const RunMark& mark, const PublishCalls& calls) { return Judged(mark, ReadOwnMark(calls), calls); }

RunFolderLife LifeOfRunFolder(int runFd, const PublishCalls& calls) {
    const Look<std::vector<std::string>> listed = EntryNamesOf(calls, runFd);
    if (!listed.Present())
        return {RunFolderLife::Status::Unknown, "it cannot be listed (" + SystemReason(listed.Error()) + ")",
                "a run that can list it"};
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
    const RunLife life = LifeOfRun(*mark, calls);
    const auto state = life.State == RunLife::Status::Ended   ? RunFolderLife::Status::Ended
                       : life.State == RunLife::Status::Going ? RunFolderLife::Status::Going
                                                              : RunFolderLife::Status::Unknown;
    return {state, life.Why, life.Completes, std::move(markName)};
}

void SweepLeftRunFolders(int folderFd, const PublishCalls& calls) {
    // A listing that fails sweeps nothing: what it would have found is swept by a later claim.
    const Look<std::vector<std::string>> listed = EntryNamesOf(calls, folderFd);
    if (!listed.Present()) return;
    std::optional<OwnMarkReading> self;
    for (const std::string& name : *listed) {
        const auto mark = RunMarkOfName(name);
        if (!mark) continue;
        if (!self) self = ReadOwnMark(calls);
        if (Judged(*mark, *self, calls).State != RunLife::Status::Ended) continue;
        if (const UniqueFd left(calls.OpenFolder(folderFd, name.c_str())); left.Valid())
            RemoveFolderAt(folderFd, name, left.Get(), calls);
    }
}

OwnRun::OwnRun(RunMark mark) : mark_(std::move(mark)) {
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
