// A run folder left beside an output folder is removed only once the run its mark names has ended
// (an earlier boot of this machine has): a run still going keeps it even when a second lock of the
// folder is taken (as on a driver where each spelling of a path is another file), and where the
// claim cannot tell (another machine, another boot where a mark names no machine, another PID or
// time namespace, an earlier version's mark, no mark, a read of /proc that fails) the run is
// refused, naming the folder and what the user can do. A run that cannot tell its own process
// makes no run folder.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/DiskFolderClaim.h"
#include "platform/store/FileStore.h"
#include "platform/store/RunMarks.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

class LeftRunFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        DiskFileStore store;
        FolderClaim claim = Claim(store);
        ASSERT_EQ(claim.State, FolderClaim::Status::Held);
        Write(store, *claim.Hold, "prog.vbp", "Form=frmAbout.frm\r\n");
        ASSERT_TRUE(store.Publish(*claim.Hold));
        claim.Hold.reset();
        before = FilesIn(folder, true);
    }

    FolderClaim Claim(DiskFileStore& store) const {
        store.MakeFolders(app, "");
        return store.ClaimFolder(app, {"prog", "prog.exe", std::nullopt});
    }

    static void Write(DiskFileStore& store, FolderHold& hold, const std::string& name, const std::string& bytes) {
        store.WriteBytes({hold, name}, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }

    // A run going on in this process, with a file written, whose lock file is gone: as a driver
    // that gives another spelling of the folder another lock file, a second lock can be taken.
    FolderClaim ClaimLive(DiskFileStore& store) const {
        FolderClaim live = Claim(store);
        if (live.State != FolderClaim::Status::Held) return live;
        Write(store, *live.Hold, "prog.vbp", "Module=modMain; modMain.bas\r\n");
        fs::remove(folder + "/.redere6-lock");
        return live;
    }

    // The live run publishes its file and its run folder goes.
    void PublishLive(DiskFileStore& store, FolderClaim& live) const {
        EXPECT_TRUE(store.Publish(*live.Hold));
        EXPECT_EQ(ReadFile(folder + "/prog.vbp"), "Module=modMain; modMain.bas\r\n");
        live.Hold.reset();
        EXPECT_FALSE(fs::exists(runFolder));
    }

    // What a claim that cannot tell whether the run folder's run ended is told.
    std::string Refusal(const std::string& why) const {
        return "cannot remove " + runFolder + ": " + why + ". Remove it once no run uses it.";
    }

    // The same, of a run folder that holds a publishing recorded whole: which run can complete it,
    // none when `completes` is empty, and what its removal costs.
    std::string WholeRefusal(const std::string& why, const std::string& completes) const {
        return "cannot remove " + runFolder + ": " + why + ". It holds an output recorded whole, which " +
               (completes.empty() ? "no run can complete, since none can tell whether its run has ended;"
                                  : completes + " completes;") +
               " removing the folder drops that output, and the files it moved in are then kept as .edited.";
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string folder = extract + "/prog";
    const std::string runFolder = extract + "/.prog.redere6-run";
    FolderFiles before;
};

// Ends a child process at once and gives its number and the start it had: a run that has ended.
std::pair<pid_t, std::uint64_t> EndedProcess() {
    int ready[2];
    if (::pipe(ready) != 0) return {0, 0};
    const pid_t child = ::fork();
    if (child == 0) {
        char byte = 0;
        ::close(ready[1]);
        (void)::read(ready[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[0]);
    const Look<std::uint64_t> started = ProcessStart(child);
    ::close(ready[1]);
    ::waitpid(child, nullptr, 0);
    return {child, started.Present() ? *started : 0};
}

// The start of a process that is going.
std::uint64_t StartOf(pid_t pid) {
    const Look<std::uint64_t> started = ProcessStart(pid);
    return started.Present() ? *started : 0;
}

// The id of the machine the tests run on, whatever /etc/machine-id holds here, and its keyed hash as
// marks name it.
const std::string kMachine = "0123456789abcdef0123456789abcdef";
const std::string kMachineKey = MachineKey(kMachine);

// The system's calls on the machine kMachine, in the boot `boot` when one is given.
PublishCalls OnThisMachine(const std::string& boot = {}) {
    std::map<std::string, std::string> answers{{"/etc/machine-id", kMachine + "\n"}};
    if (!boot.empty()) answers["/proc/sys/kernel/random/boot_id"] = boot + "\n";
    return SystemFilesAnswering(SystemPublishCalls(), answers);
}

// The name of `mark` in the form before the machine was named by its keyed hash: by `id` itself.
std::string InTheClear(RunMark mark, const std::string& id) {
    mark.Machine = MachineKey(id);
    std::string name = RunMarkName(mark);
    return name.replace(name.find("k" + mark.Machine), 33, id);
}

// A boot id other than `boot`.
std::string OtherBoot(const std::string& boot) {
    return boot == "00000000-0000-0000-0000-000000000000" ? "11111111-1111-1111-1111-111111111111"
                                                          : "00000000-0000-0000-0000-000000000000";
}

// A line a process writes to `fd`, without its end; empty when it writes none.
std::string LineFrom(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

void Say(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
        if (wrote <= 0) return;
        at += static_cast<std::size_t>(wrote);
    }
}

constexpr int kNoNamespace = 77;

// The inode of the machine's first PID namespace (the kernel's PROC_PID_INIT_INO): a process of it
// sees every process of the machine in its /proc.
constexpr std::uint64_t kFirstPidNamespace = 0xEFFFFFFC;

// Why a run refuses a folder of a run in another namespace of the kind `kind` ("PID", "time").
std::string OfAnotherNamespace(const std::string& kind, const std::string& more = {}) {
    return "a run in another " + kind + " namespace (a container or a sandbox) made it" + more;
}

// Starts `work` in the first process of a PID namespace of its own, with a /proc of its own in a
// mount namespace of its own, as `unshare --pid --fork --mount-proc` starts a program (a container,
// a sandbox). The process started exits with `work`'s status, or with kNoNamespace once it wrote
// to `out` why the system made no such namespace.
pid_t StartInOwnPidNamespace(int out, const std::function<int()>& work) {
    const pid_t outer = ::fork();
    if (outer != 0) return outer;
    const auto refused = [out](const char* what) {
        Say(out, std::string(what) + ": " + std::strerror(errno));
        ::_exit(kNoNamespace);
    };
    if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) refused("unshare");
    // The /proc mounted below stays in this mount namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) refused("mount --make-rprivate /");
    const pid_t first = ::fork();
    if (first == 0) {
        if (::mount("proc", "/proc", "proc", MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) refused("mount proc");
        ::_exit(work());
    }
    int status = 0;
    if (first < 0 || ::waitpid(first, &status, 0) != first) refused("fork");
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

// The exit status of `child`, -1 when it did not exit.
int ExitOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(LeftRunFolder, ALiveRunsFolderIsKeptWhenItsLockIsTakenASecondTime) {
    DiskFileStore store;
    FolderClaim live = ClaimLive(store);
    ASSERT_EQ(live.State, FolderClaim::Status::Held);
    const FolderFiles going = FilesIn(runFolder, true);

    DiskFileStore second;
    const FolderClaim refused = Claim(second);
    EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
    EXPECT_EQ(refused.Notice, Refusal("a run of this process is still using it"));
    EXPECT_EQ(FilesIn(runFolder, true), going) << "the live run's files stay";

    // Another process is told which one holds it.
    fs::remove(folder + "/.redere6-lock");
    const pid_t child = ::fork();
    if (child == 0) {
        DiskFileStore other;
        const FolderClaim claim = Claim(other);
        const std::string said =
            Refusal("the run that made it is still going (process " + std::to_string(::getppid()) + ")");
        ::_exit(claim.State == FolderClaim::Status::Refused && claim.Notice == said ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(FilesIn(runFolder, true), going);

    PublishLive(store, live);
}

// A run in a PID namespace of its own, with its own /proc (a container, a bwrap or flatpak sandbox
// of the same host name and boot), cannot see whether a run of the host's is going; a run of the
// host's sees that namespace still in use: each keeps the other's live run folder and refuses,
// naming it.
TEST_F(LeftRunFolder, ALiveRunsFolderIsKeptByARunInAnotherPidNamespace) {
    const std::string unseen =
        Refusal(OfAnotherNamespace("PID", ", and this run cannot see that namespace's processes"));
    const bool hostSeesAll = ReadOwnMark().Mark.Pids.Inode == kFirstPidNamespace;
    DiskFileStore store;
    FolderClaim live = ClaimLive(store);
    ASSERT_EQ(live.State, FolderClaim::Status::Held);
    const FolderFiles going = FilesIn(runFolder, true);

    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t inside = StartInOwnPidNamespace(said[1], [&] {
        DiskFileStore other;
        const FolderClaim claim = Claim(other);
        Say(said[1], claim.State == FolderClaim::Status::Refused ? claim.Notice : "not refused: " + claim.Notice);
        return 0;
    });
    ::close(said[1]);
    const std::string told = LineFrom(said[0]);
    ::close(said[0]);
    const int exit = ExitOf(inside);
    if (exit == kNoNamespace) GTEST_SKIP() << "no PID namespace of its own can be made here: " << told;
    EXPECT_EQ(exit, 0);
    EXPECT_EQ(told, unseen);
    EXPECT_EQ(FilesIn(runFolder, true), going) << "the live run's files stay";
    PublishLive(store, live);

    // The other way round: the run inside holds its folder while the host's run claims.
    int held[2], go[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t holder = StartInOwnPidNamespace(held[1], [&] {
        DiskFileStore other;
        FolderClaim claim = Claim(other);
        if (claim.State != FolderClaim::Status::Held) return 1;
        Write(other, *claim.Hold, "prog.vbp", "Form=frmInside.frm\r\n");
        fs::remove(folder + "/.redere6-lock");
        Say(held[1], "held");
        LineFrom(go[0]);
        return other.Publish(*claim.Hold) ? 0 : 1;
    });
    ::close(held[1]);
    ::close(go[0]);
    const std::string holding = LineFrom(held[0]);
    ::close(held[0]);
    if (holding == "held") {
        const FolderFiles itsFiles = FilesIn(runFolder, true);
        DiskFileStore host;
        const FolderClaim refused = Claim(host);
        EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
        // Which of its processes is named depends on the order /proc lists them.
        const std::string inUse =
            "cannot remove " + runFolder + ": " + OfAnotherNamespace("PID", ", and that namespace is still in use (");
        if (hostSeesAll) {
            EXPECT_TRUE(refused.Notice.starts_with(inUse)) << refused.Notice;
        } else {
            EXPECT_EQ(refused.Notice, unseen);
        }
        EXPECT_EQ(FilesIn(runFolder, true), itsFiles);
    }
    Say(go[1], "go");
    ::close(go[1]);
    EXPECT_EQ(ExitOf(holder), 0) << holding;
    EXPECT_EQ(ReadFile(folder + "/prog.vbp"), "Form=frmInside.frm\r\n") << "the run inside published";
    EXPECT_FALSE(fs::exists(runFolder));
}

// A run in a PID namespace without a /proc of its own sees the host's pids, not its own: it cannot
// tell which process it is, so a folder it left could never be told ended. It makes none: it is
// refused before it makes anything, saying why; so is a run that cannot read its /proc.
TEST_F(LeftRunFolder, ARunThatCannotTellItsProcessMakesNoRunFolder) {
    const auto entries = [](const std::string& path) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> extractBefore = entries(extract);
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t outer = ::fork();
    if (outer == 0) {
        if (::unshare(CLONE_NEWPID) != 0) {
            Say(said[1], std::string("unshare: ") + std::strerror(errno));
            ::_exit(kNoNamespace);
        }
        const pid_t first = ::fork();
        if (first == 0) {
            DiskFileStore other;
            const FolderClaim claim = Claim(other);
            Say(said[1], claim.State == FolderClaim::Status::Refused ? claim.Notice : "not refused: " + claim.Notice);
            ::_exit(0);
        }
        ::_exit(first > 0 ? ExitOf(first) : 1);
    }
    ::close(said[1]);
    const std::string told = LineFrom(said[0]);
    ::close(said[0]);
    const int exit = ExitOf(outer);
    if (exit == kNoNamespace) GTEST_SKIP() << "no PID namespace of its own can be made here: " << told;
    ASSERT_EQ(exit, 0);
    EXPECT_EQ(told, UntoldRunNotice("the /proc mounted here is not of this process's PID namespace"));
    EXPECT_EQ(entries(extract), extractBefore) << "no run folder, nothing made";
    EXPECT_EQ(FilesIn(folder, true), before);

    // A /proc it cannot read: refused before Extract is made in a fresh app folder.
    const std::string fresh = temp.Path() + "/fresh";
    DiskFileStore blind;
    blind.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [](const PublishCall& call) {
        return call.Kind == "open chosen folder" && call.Name == "/proc/self" ? EACCES : 0;
    }));
    ASSERT_TRUE(blind.MakeFolders(fresh, ""));
    const FolderClaim refused = blind.ClaimFolder(fresh, {"prog", "prog.exe", std::nullopt});
    EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
    EXPECT_EQ(refused.Notice, UntoldRunNotice("/proc/self: Permission denied"));
    EXPECT_TRUE(entries(fresh).empty());
}

// Run folders left with each kind of mark, as a kill, a power loss, another machine, a container or
// an earlier version leaves them: removed (its temporary copy in the output folder too) when the
// run has ended, else kept and the run refused.
TEST_F(LeftRunFolder, ARunFolderGoesOnlyWhenItsRunIsKnownToHaveEnded) {
    const OwnMarkReading own = ReadOwnMark(OnThisMachine());
    ASSERT_EQ(own.Untold, "");
    ASSERT_EQ(own.Mark.Machine, kMachineKey);
    const RunMark self = own.Mark;
    const auto [ended, endedStart] = EndedProcess();
    ASSERT_NE(endedStart, 0u);
    const pid_t parent = ::getppid();
    const std::uint64_t parentStart = StartOf(parent);
    ASSERT_NE(parentStart, 0u);
    const std::string otherBoot = OtherBoot(self.Boot);
    // A mark of this machine, this boot and these namespaces.
    const auto here = [&](const std::string& host, pid_t process, std::uint64_t started, std::uint64_t run) {
        return RunMark{host, self.Boot, self.Pids, self.Times, process, started, run, false, kMachineKey};
    };
    RunMark noTimes = here(self.Host, ended, endedStart, 1);
    noTimes.Times = {};
    // A process of this boot's number still going tells nothing of another boot's.
    RunMark earlierBoot = here(self.Host, parent, parentStart, 1);
    earlierBoot.Boot = otherBoot;
    RunMark earlierBootRenamed = earlierBoot;
    earlierBootRenamed.Host = "renamed";
    RunMark elsewhere = earlierBoot;
    elsewhere.Machine = "fedcba9876543210fedcba9876543210";
    elsewhere.Host = "elsewhere";
    RunMark elsewhereSameName = elsewhere;
    elsewhereSameName.Host = self.Host;
    RunMark noMachine = earlierBoot;
    noMachine.Machine.clear();
    RunMark containerMachine = here(self.Host, ended, endedStart, 1);
    containerMachine.Machine = elsewhere.Machine;
    const RunMark untold{self.Host, "", {}, {}, ended, 0, 1};
    // What an earlier version wrote for a run whose process is gone: it named no namespace.
    const std::string earlier = ".redere6-run." + std::to_string(ended) + "." + std::to_string(endedStart) + ".1." +
                                self.Boot + "." + self.Host;
    // The form before this one, which named no machine.
    const auto formBefore = [&](const std::string& boot, pid_t process, std::uint64_t started) {
        const auto ns = [](const NamespaceId& id) {
            return std::to_string(id.Device) + "-" + std::to_string(id.Inode);
        };
        return ".redere6-run." + std::to_string(process) + "." + std::to_string(started) + ".1." + boot + "." +
               ns(self.Pids) + "." + ns(self.Times) + "." + self.Host;
    };
    const std::string noMachineWhy =
        "a run in another boot made it, and whether on this machine cannot be told (its mark names no machine)";
    struct Case {
        const char* Name;
        std::vector<std::string> Marks;
        std::optional<std::string> Refused;  // why the run is refused; none when the folder goes
        bool Empty = false;
    };
    const std::vector<Case> cases{
        {"a process that ended", {RunMarkName(here(self.Host, ended, endedStart, 1))}, std::nullopt},
        {"a number used again", {RunMarkName(here(self.Host, parent, parentStart + 1, 1))}, std::nullopt},
        {"a run of this process let go",
         {RunMarkName(here(self.Host, self.Process, self.Started, 999999))},
         std::nullopt},
        {"a container of this boot and namespaces named otherwise, ended",
         {RunMarkName(here("container", ended, endedStart, 1))},
         std::nullopt},
        {"nothing at all", {}, std::nullopt, true},
        {"a process still going",
         {RunMarkName(here(self.Host, parent, parentStart, 1))},
         "the run that made it is still going (process " + std::to_string(parent) + ")"},
        {"an earlier boot of this machine", {RunMarkName(earlierBoot)}, std::nullopt},
        {"an earlier boot of this machine under another host name", {RunMarkName(earlierBootRenamed)}, std::nullopt},
        {"an earlier boot of this machine, its id in the clear", {InTheClear(earlierBoot, kMachine)}, std::nullopt},
        {"a container of this boot with a machine id of its own, ended", {RunMarkName(containerMachine)}, std::nullopt},
        {"the form before, of a process gone", {formBefore(self.Boot, ended, endedStart)}, std::nullopt},
        {"the form before, of a process still going",
         {formBefore(self.Boot, parent, parentStart)},
         "the run that made it is still going (process " + std::to_string(parent) + ")"},
        {"another machine", {RunMarkName(elsewhere)}, "a run on another machine (elsewhere) made it"},
        {"another machine, its id in the clear",
         {InTheClear(elsewhere, "fedcba9876543210fedcba9876543210")},
         "a run on another machine (elsewhere) made it"},
        {"another machine of this host's name",
         {RunMarkName(elsewhereSameName)},
         "a run on another machine of this host's name made it"},
        {"another boot of a machine the mark does not name", {RunMarkName(noMachine)}, noMachineWhy},
        {"the form before, of another boot", {formBefore(otherBoot, ended, endedStart)}, noMachineWhy},
        {"a kernel without time namespaces",
         {RunMarkName(noTimes)},
         "a run in another time namespace (a container or a sandbox) made it"},
        {"a run that could not tell its process",
         {RunMarkName(untold)},
         "the run that made it could not tell which process it was"},
        {"an earlier version's mark of a process gone",
         {earlier},
         "an earlier version of this tool made it, and its mark cannot tell whether that run has ended"},
        {"no mark", {}, "it names no run (an earlier version of this tool may have left it)"},
        {"two marks",
         {RunMarkName(here(self.Host, ended, endedStart, 1)), RunMarkName(here(self.Host, ended, endedStart, 2))},
         "it names more than one run"},
        {"this version's mark and an earlier one's",
         {RunMarkName(here(self.Host, ended, endedStart, 1)), earlier},
         "it names more than one run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(runFolder);
        fs::create_directory(runFolder);
        if (!c.Empty) WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        for (const std::string& mark : c.Marks) {
            WriteFile(runFolder + "/" + mark, "");
            fs::create_directory(folder + "/" + mark);
        }
        const FolderFiles left = FilesIn(runFolder, true);

        DiskFileStore store;
        store.UsePublishCalls(OnThisMachine());
        FolderClaim claim = Claim(store);
        if (c.Refused) {
            EXPECT_EQ(claim.State, FolderClaim::Status::Refused);
            EXPECT_EQ(claim.Notice, Refusal(*c.Refused));
            EXPECT_EQ(FilesIn(runFolder, true), left) << "kept as it was";
            for (const std::string& mark : c.Marks) EXPECT_TRUE(fs::exists(folder + "/" + mark));
        } else {
            ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
            EXPECT_FALSE(fs::exists(runFolder + "/modLeft.bas"));
            for (const std::string& mark : c.Marks)
                EXPECT_FALSE(fs::exists(folder + "/" + mark)) << "its temporary run folder goes too";
            claim.Hold.reset();
            EXPECT_FALSE(fs::exists(runFolder));
        }
        for (const std::string& mark : c.Marks) fs::remove_all(folder + "/" + mark);
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// The state /proc shows for process `pid` (its first thread's), '?' when it cannot be read.
char StateOf(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

// A process whose first thread exited shows as a zombie while its other threads go on: its run is
// going until its last thread has exited too.
TEST_F(LeftRunFolder, AProcessWhoseFirstThreadExitedIsGoingUntilItsLastThreadHas) {
    const RunMark self = ReadOwnMark().Mark;
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(release[1]);
        static int waitOn;
        waitOn = release[0];
        pthread_t other{};
        const auto waits = [](void*) -> void* {
            char byte = 0;
            (void)::read(waitOn, &byte, 1);
            return nullptr;
        };
        if (::pthread_create(&other, nullptr, waits, nullptr) != 0) ::_exit(1);
        // This thread alone exits, unwinding nothing.
        ::syscall(SYS_exit, 0);
    }
    ::close(release[0]);
    const std::uint64_t started = StartOf(child);
    for (int look = 0; look < 5000 && StateOf(child) != 'Z'; ++look) ::usleep(1000);
    ASSERT_EQ(StateOf(child), 'Z') << "its first thread exited";

    fs::create_directory(runFolder);
    WriteFile(runFolder + "/modLeft.bas", "left\r\n");
    WriteFile(runFolder + "/" + RunMarkName({self.Host, self.Boot, self.Pids, self.Times, child, started, 1}), "");
    const FolderFiles left = FilesIn(runFolder, true);
    DiskFileStore store;
    const FolderClaim refused = Claim(store);
    EXPECT_EQ(refused.Notice, Refusal("the run that made it is still going (process " + std::to_string(child) + ")"));
    EXPECT_EQ(FilesIn(runFolder, true), left);

    // Its last thread exits: a zombie not yet reaped, whose run has ended.
    ::close(release[1]);
    siginfo_t exited{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &exited, WEXITED | WNOWAIT), 0);
    FolderClaim claim = Claim(store);
    EXPECT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
    claim.Hold.reset();
    EXPECT_FALSE(fs::exists(runFolder));
    ::waitpid(child, nullptr, 0);
}

// Only ENOENT at /proc/PID says a run's process is gone. Any other failure of a read of /proc tells
// nothing: the folder is kept and the run refused (one that cannot read its own process, before it
// makes anything), and a later claim that can read /proc judges the folder again.
TEST_F(LeftRunFolder, AReadOfProcThatFailsTellsNoRunEnded) {
    const pid_t parent = ::getppid();
    const std::uint64_t parentStart = StartOf(parent);
    ASSERT_NE(parentStart, 0u);
    const RunMark self = ReadOwnMark().Mark;
    const RunMark going{self.Host, self.Boot, self.Pids, self.Times, parent, parentStart, 1};
    const std::string process = "/proc/" + std::to_string(parent);
    const std::string own = "/proc/" + std::to_string(::getpid());
    const auto cannotTell = [&](const std::string& why) {
        return Refusal("whether process " + std::to_string(parent) + ", which made it, has ended cannot be told (" +
                       why + ")");
    };
    struct Case {
        const char* Name;
        std::function<bool(const PublishCall&)> At;
        int Error;
        std::optional<std::string> Refused;  // the claim's notice; none when the folder goes
    };
    const auto inside = [](const std::string& path, const std::string& kind, const std::string& name) {
        return
            [=](const PublishCall& call) { return call.Kind == kind && call.Name == name && IsOpenOn(call.Fd, path); };
    };
    const auto reading = [](const std::string& path) {
        return [=](const PublishCall& call) { return call.Kind == "read" && IsOpenOn(call.Fd, path); };
    };
    const auto opening = [](const std::string& path) {
        return [=](const PublishCall& call) { return call.Kind == "open chosen folder" && call.Name == path; };
    };
    const std::vector<Case> cases{
        {"its process's folder answers ENOENT", opening(process), ENOENT, std::nullopt},
        {"its process's folder answers EIO", opening(process), EIO, cannotTell("Input/output error")},
        {"its process's folder answers EACCES", opening(process), EACCES, cannotTell("Permission denied")},
        {"its process's folder answers ENOTDIR", opening(process), ENOTDIR, cannotTell("Not a directory")},
        {"its process's stat answers ENOENT", inside(process, "open", "stat"), ENOENT,
         cannotTell("No such file or directory")},
        {"its process's stat cannot be read", reading(process + "/stat"), EIO, cannotTell("Input/output error")},
        {"this process's folder", opening("/proc/self"), EACCES, UntoldRunNotice("/proc/self: Permission denied")},
        {"this process's PID namespace", inside(own, "status followed", "ns/pid"), EIO,
         UntoldRunNotice("/proc/self/ns/pid: Input/output error")},
        {"this process's time namespace", inside(own, "status followed", "ns/time"), EACCES,
         UntoldRunNotice("/proc/self/ns/time: Permission denied")},
        // A kernel without time namespaces, as far as this process can see: the mark's is another.
        {"this process's time namespace answers ENOENT", inside(own, "status followed", "ns/time"), ENOENT,
         Refusal("a run in another time namespace (a container or a sandbox) made it")},
        {"this process's stat", reading(own + "/stat"), EIO, UntoldRunNotice("/proc/self/stat: Input/output error")},
        {"this process's status", inside(own, "open", "status"), EACCES,
         UntoldRunNotice("/proc/self/status: Permission denied")},
        {"the boot id", opening("/proc/sys/kernel/random"), EIO,
         UntoldRunNotice("/proc/sys/kernel/random: Input/output error")},
        {"the boot id's file", inside("/proc/sys/kernel/random", "open", "boot_id"), ENOENT,
         UntoldRunNotice("/proc/sys/kernel/random/boot_id: No such file or directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(runFolder);
        fs::create_directory(runFolder);
        WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        WriteFile(runFolder + "/" + RunMarkName(going), "");
        const FolderFiles left = FilesIn(runFolder, true);

        DiskFileStore failing;
        failing.UsePublishCalls(
            WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) { return c.At(call) ? c.Error : 0; }));
        FolderClaim claim = Claim(failing);
        if (c.Refused) {
            EXPECT_EQ(claim.State, FolderClaim::Status::Refused);
            EXPECT_EQ(claim.Notice, *c.Refused);
            EXPECT_EQ(FilesIn(runFolder, true), left) << "kept as it was";
            DiskFileStore store;
            EXPECT_EQ(Claim(store).Notice,
                      Refusal("the run that made it is still going (process " + std::to_string(parent) + ")"))
                << "judged again by a claim that can read /proc";
        } else {
            ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
            claim.Hold.reset();
            EXPECT_FALSE(fs::exists(runFolder));
        }
        fs::remove_all(runFolder);
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// A process that /proc lists under more than one pid sees a /proc of another PID namespace than
// its own (an ancestor's), even where the numbers happen to be one: it cannot tell a run's process,
// nor its own, and makes no run folder.
TEST_F(LeftRunFolder, AProcOfAnotherPidNamespaceThanTheJudgesTellsNoRunEnded) {
    const RunMark self = ReadOwnMark().Mark;
    const auto [ended, endedStart] = EndedProcess();
    ASSERT_NE(endedStart, 0u);
    fs::create_directory(runFolder);
    WriteFile(runFolder + "/" + RunMarkName({self.Host, self.Boot, self.Pids, self.Times, ended, endedStart, 1}), "");
    const std::string pid = std::to_string(::getpid());
    const std::string status = "Name:\tredere6\nNSpid:\t" + pid + "\t" + pid + "\n";
    const std::string ownStatus = "/proc/" + pid + "/status";
    PublishCalls calls = SystemPublishCalls();
    calls.ReadAt = [=](int fd, void* bytes, std::size_t size, off_t at) -> ssize_t {
        if (!IsOpenOn(fd, ownStatus)) return ::pread(fd, bytes, size, at);
        const std::size_t from = std::min(static_cast<std::size_t>(at), status.size());
        const std::size_t given = std::min(size, status.size() - from);
        std::memcpy(bytes, status.data() + from, given);
        return static_cast<ssize_t>(given);
    };
    const std::string why = "the /proc mounted here is not of this process's PID namespace";
    const RunMark left{self.Host, self.Boot, self.Pids, self.Times, ended, endedStart, 1};
    const RunLife judged = LifeOfRun(left, calls);
    EXPECT_EQ(judged.State, RunLife::Status::Unknown);
    EXPECT_EQ(judged.Why, "whether the run that made it has ended cannot be told here (" + why + ")");
    DiskFileStore judge;
    judge.UsePublishCalls(calls);
    EXPECT_EQ(Claim(judge).Notice, UntoldRunNotice(why));
    DiskFileStore store;
    FolderClaim claim = Claim(store);
    EXPECT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
    claim.Hold.reset();
    EXPECT_FALSE(fs::exists(runFolder));
}

// A look at a left run folder that fails tells nothing of what it holds: the claim that made it
// removes nothing more (not a live run's files, not the mark that tells its run), says what failed,
// and the next claim judges the folder as it stands.
TEST_F(LeftRunFolder, ALookAtALeftRunFolderThatFailsRemovesNothingMore) {
    const RunMark self = ReadOwnMark().Mark;
    const auto [ended, endedStart] = EndedProcess();
    ASSERT_NE(endedStart, 0u);
    const pid_t parent = ::getppid();
    const std::uint64_t parentStart = StartOf(parent);
    ASSERT_NE(parentStart, 0u);
    const std::string going = "the run that made it is still going (process " + std::to_string(parent) + ")";
    struct Case {
        const char* Name;
        RunMark Mark;
        const char* Failing;              // the call that fails: a listing of the run folder, or one of its name
        int Nth;                          // which one of those looks
        bool Whole;                       // whether the folder is kept whole, its mark too
        std::string Refused;              // the failed claim's notice, or its failure when it has none
        std::optional<std::string> Next;  // why the next claim is refused; none when it removes the folder
    };
    const Case cases[] = {
        {"the look at whether its run has ended",
         {self.Host, self.Boot, self.Pids, self.Times, parent, parentStart, 1},
         "list",
         1,
         true,
         Refusal("it cannot be listed (Input/output error)"),
         Refusal(going)},
        {"the removal of an ended run's folder",
         {self.Host, self.Boot, self.Pids, self.Times, ended, endedStart, 1},
         "list",
         2,
         true,
         "cannot finish " + folder + ": Input/output error",
         std::nullopt},
        {"its opening before the lock",
         {self.Host, self.Boot, self.Pids, self.Times, ended, endedStart, 1},
         "open folder",
         1,
         true,
         "cannot open " + runFolder + ": Input/output error",
         std::nullopt},
        {"the look at its name before it is removed, emptied",
         {self.Host, self.Boot, self.Pids, self.Times, ended, endedStart, 1},
         "status",
         1,
         false,
         "cannot finish " + folder + ": Input/output error",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(runFolder);
        fs::create_directory(runFolder);
        WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        WriteFile(runFolder + "/" + RunMarkName(c.Mark), "");
        const FolderFiles left = FilesIn(runFolder, true);

        DiskFileStore failing;
        int looks = 0;
        failing.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            const bool ofRunFolder = call.Kind == "list" ? IdentityOfFd(call.Fd) == IdentityOfPathNamed(runFolder)
                                                         : call.Name == ".prog.redere6-run";
            return call.Kind == c.Failing && ofRunFolder && ++looks == c.Nth ? EIO : 0;
        }));
        const FolderClaim refused = Claim(failing);
        EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
        EXPECT_EQ(refused.Notice.empty() && refused.Failure ? StoreFailureText(*refused.Failure) : refused.Notice,
                  c.Refused);
        EXPECT_EQ(FilesIn(runFolder, true), c.Whole ? left : FolderFiles{});

        DiskFileStore store;
        FolderClaim next = Claim(store);
        if (c.Next) {
            EXPECT_EQ(next.Notice, *c.Next);
            EXPECT_EQ(FilesIn(runFolder, true), left);
        } else {
            EXPECT_EQ(next.State, FolderClaim::Status::Held) << next.Notice;
            EXPECT_FALSE(fs::exists(runFolder + "/modLeft.bas"));
        }
        next.Hold.reset();
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// A run whose file cannot be synced fails, and a let-go that cannot empty its folder (the file's
// removal, or the sync of the removals, failing) keeps the folder's mark: the next run removes the
// folder, its run having ended, and publishes, with no step by the user.
TEST_F(LeftRunFolder, ALetGoThatCannotEmptyItsFolderKeepsItsMarkAndTheNextRunRemovesIt) {
    const FolderFiles files{{"prog.vbp", "Module=modMain; modMain.bas\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    const struct {
        const char* Name;
        const char* Kind;  // the let-go's call that fails
    } cases[] = {{"the file's removal", "unlink"}, {"the sync of the removals", "sync folder"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool syncFailed = false;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (call.Kind == "sync file" && !syncFailed && NameOpenIn(call.Fd, runFolder) == "modMain.bas") {
                syncFailed = true;
                return EIO;
            }
            const bool inRunFolder = IdentityOfFd(call.Fd) == IdentityOfPathNamed(runFolder);
            const bool failing = c.Kind == std::string("unlink") ? call.Name == "modMain.bas" : true;
            return syncFailed && inRunFolder && call.Kind == c.Kind && failing ? EIO : 0;
        }));
        const StoreRun failed = RunStore(store, app, files);
        EXPECT_EQ(failed.Failure, (StoreFailure{"write", folder + "/modMain.bas", "Input/output error", EIO}));
        EXPECT_EQ(FilesIn(folder, true), before) << "the previous output, byte for byte";
        std::vector<std::string> marks;
        for (const auto& entry : fs::directory_iterator(runFolder))
            if (RunMarkOfName(entry.path().filename().string())) marks.push_back(entry.path().filename().string());
        EXPECT_EQ(marks.size(), 1u) << "the folder keeps its mark";

        DiskFileStore next;
        const StoreRun published = RunStore(next, app, files);
        EXPECT_TRUE(published.Done()) << (published.Failure ? StoreFailureText(*published.Failure) : published.Notice);
        EXPECT_EQ(FilesIn(folder), files);
        EXPECT_FALSE(fs::exists(runFolder));
        // Back to the first output for the next case.
        ASSERT_TRUE(RunStore(next, app, {{"prog.vbp", "Form=frmAbout.frm\r\n"}}).Done());
        before = FilesIn(folder, true);
    }
}

// A run whose commit cannot be made durable (the run folder's sync after the publish record is
// named) fails; when its publish record cannot be removed either, it stands over every file of
// the run, and no later claim publishes that failed run: it is let go with its folder.
TEST_F(LeftRunFolder, ARunWhoseCommitFailedIsNeverPublishedByTheNextClaim) {
    const FolderFiles files{{"prog.vbp", "Module=modMain; modMain.bas\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    bool committed = false, failed = false;
    DiskFileStore store;
    store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
        committed = committed || IsCommit(call);
        if (committed && !failed && IsSyncOf(call, runFolder)) {
            failed = true;
            return EIO;
        }
        return failed && call.Kind == "unlink" && call.Name == kPublishRecordName ? EIO : 0;
    }));
    const StoreRun run = RunStore(store, app, files);
    EXPECT_EQ(run.Failure, (StoreFailure{"write", folder, "Input/output error", EIO}));
    ASSERT_TRUE(fs::exists(runFolder + "/" + kPublishRecordName)) << "the record stands named";
    EXPECT_EQ(FilesIn(folder, true), before);

    DiskFileStore next;
    FolderClaim claim = Claim(next);
    ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
    EXPECT_EQ(claim.Notice, "");
    claim.Hold.reset();
    EXPECT_EQ(FilesIn(folder, true), before) << "nothing of the failed run is published";
    EXPECT_FALSE(fs::exists(runFolder));
}

// The name of the mark in the run folder; empty when it holds none.
std::string MarkIn(const std::string& runFolder) {
    for (const auto& entry : fs::directory_iterator(runFolder))
        if (RunMarkOfName(entry.path().filename().string())) return entry.path().filename().string();
    return {};
}

// A run killed while it moves its files in, as a power loss cuts it, leaves a publishing recorded
// whole. After the machine booted again its run has ended for sure: the next run completes it and
// publishes, with no step of the user's. Where its run cannot be told (another machine's mark, an
// earlier version's), the run is refused, and told what removing the folder would cost.
TEST_F(LeftRunFolder, APublishingCutShortByAPowerLossIsCompletedAfterTheMachineBootedAgain) {
    const FolderFiles files{{"prog.vbp", "Module=modMain; modMain.bas\r\nForm=frmMain.frm\r\n"},
                            {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                            {"frmMain.frm", "VERSION 5.00\r\n"}};
    const pid_t child = ::fork();
    if (child == 0) {
        DiskFileStore store;
        int moved = 0;
        store.UsePublishCalls(WatchedCalls(OnThisMachine(), [&](const PublishCall& call) {
            if (IsMoveIn(call) && ++moved == 2) ::raise(SIGKILL);
            return 0;
        }));
        RunStore(store, app, files);
        ::_exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_TRUE(fs::exists(runFolder + "/" + kPublishRecordName));
    const std::string markName = MarkIn(runFolder);
    const std::optional<RunMark> killed = RunMarkOfName(markName);
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->Machine, kMachineKey);
    EXPECT_EQ(markName.find(kMachine), std::string::npos) << "the machine's id is never named: " << markName;
    const FolderFiles cutShort = FilesIn(folder, true);
    const std::string rebooted = OtherBoot(killed->Boot);

    RunMark elsewhere = *killed;
    elsewhere.Machine = "fedcba9876543210fedcba9876543210";
    RunMark unnamed = *killed;
    unnamed.Machine.clear();
    const std::string earlier = ".redere6-run." + std::to_string(killed->Process) + "." +
                                std::to_string(killed->Started) + ".1." + killed->Boot + "." + killed->Host;
    const struct {
        const char* Name;
        std::string Mark;
        std::string Why;
        std::string Completes;
    } untellable[] = {
        {"another machine's", RunMarkName(elsewhere), "a run on another machine of this host's name made it",
         "a run on that machine"},
        {"a mark naming no machine", RunMarkName(unnamed),
         "a run in another boot made it, and whether on this machine cannot be told (its mark names no machine)", ""},
        {"an earlier version's", earlier,
         "an earlier version of this tool made it, and its mark cannot tell whether that run has ended", ""},
    };
    std::string standing = markName;
    for (const auto& c : untellable) {
        SCOPED_TRACE(c.Name);
        fs::rename(runFolder + "/" + standing, runFolder + "/" + c.Mark);
        standing = c.Mark;
        const FolderFiles left = FilesIn(runFolder, true);
        DiskFileStore store;
        store.UsePublishCalls(OnThisMachine(rebooted));
        const FolderClaim refused = Claim(store);
        EXPECT_EQ(refused.State, FolderClaim::Status::Refused);
        EXPECT_EQ(refused.Notice, WholeRefusal(c.Why, c.Completes));
        EXPECT_EQ(FilesIn(runFolder, true), left) << "kept as it was";
        EXPECT_EQ(FilesIn(folder, true), cutShort);
    }
    // The machine named by its id in the clear, as the form before named it: the same machine.
    fs::rename(runFolder + "/" + standing, runFolder + "/" + InTheClear(*killed, kMachine));

    DiskFileStore store;
    store.UsePublishCalls(OnThisMachine(rebooted));
    FolderClaim claim = Claim(store);
    ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
    EXPECT_EQ(FilesIn(folder), files) << "the publishing cut short is completed";
    EXPECT_TRUE(claim.Hold->KeptFiles().empty());
    claim.Hold.reset();
    const StoreRun next = RunStore(store, app, files);
    EXPECT_TRUE(next.Done()) << next.Notice;
    EXPECT_EQ(FilesIn(folder), files) << "every file the project names, no .edited";
    EXPECT_TRUE(next.Edited.empty());
    EXPECT_TRUE(next.Kept.empty());
    EXPECT_FALSE(fs::exists(runFolder));
}

// A machine whose id cannot be read names itself by its boot alone: its own marks name no machine,
// and a run of another boot is never judged ended there, whatever machine its mark names.
TEST_F(LeftRunFolder, AMachineWithoutAnIdToldNoOtherBootEnded) {
    const RunMark self = ReadOwnMark(OnThisMachine()).Mark;
    RunMark earlierBoot{self.Host, OtherBoot(self.Boot), self.Pids, self.Times, 1, 1, 1, false, kMachineKey};
    const auto failing = [](int error) {
        return WatchedCalls(SystemPublishCalls(), [error](const PublishCall& call) {
            return call.Kind == "open" && call.Name == "machine-id" && IsOpenOn(call.Fd, "/etc") ? error : 0;
        });
    };
    const struct {
        const char* Name;
        PublishCalls Calls;
        std::string Why;
    } cases[] = {
        {"none there", failing(ENOENT), "/etc/machine-id: No such file or directory"},
        {"a link", failing(ELOOP), "/etc/machine-id: Too many levels of symbolic links"},
        {"unreadable", failing(EACCES), "/etc/machine-id: Permission denied"},
        {"not set yet", SystemFilesAnswering(SystemPublishCalls(), {{"/etc/machine-id", "uninitialized\n"}}),
         "/etc/machine-id shows no machine id"},
        {"all zero", SystemFilesAnswering(SystemPublishCalls(), {{"/etc/machine-id", std::string(32, '0') + "\n"}}),
         "/etc/machine-id shows no machine id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const OwnMarkReading own = ReadOwnMark(c.Calls);
        EXPECT_EQ(own.Untold, "") << "the run goes on";
        EXPECT_EQ(own.Unnamed, c.Why);
        EXPECT_EQ(own.Mark.Machine, "");
        EXPECT_EQ(RunMarkOfName(RunMarkName(own.Mark)), own.Mark) << RunMarkName(own.Mark);

        fs::create_directory(runFolder);
        WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        WriteFile(runFolder + "/" + RunMarkName(earlierBoot), "");
        const FolderFiles left = FilesIn(runFolder, true);
        DiskFileStore store;
        store.UsePublishCalls(c.Calls);
        const FolderClaim refused = Claim(store);
        EXPECT_EQ(refused.Notice,
                  Refusal("a run in another boot made it, and whether on this machine cannot be told (" + c.Why + ")"));
        EXPECT_EQ(FilesIn(runFolder, true), left);
        fs::remove_all(runFolder);
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// What a judge sees of namespaces through its calls: its own PID and time namespaces as given, every
// process's namespace links in /proc answering "another namespace" but those named in `Links`
// ("PID/ns/pid"), which answer the namespace or the error given, and the status files named in
// `Statuses` ("PID/status") reading as given; the listing of /proc failing with `ListingFails`
// when set, and listing `AlsoListed` besides.
struct NamespaceView {
    NamespaceId OwnPids, OwnTimes;
    std::map<std::string, std::variant<NamespaceId, int>> Links;
    int ListingFails = 0;
    std::vector<std::string> AlsoListed;
    std::map<std::string, std::string> Statuses;
};

PublishCalls Seeing(const NamespaceView& view) {
    const PublishCalls beneath = SystemPublishCalls();
    PublishCalls calls = beneath;
    const std::string own = "/proc/" + std::to_string(::getpid());
    calls.StatusFollowed = [=](int folderFd, const char* name, struct stat* info) {
        const auto answer = [info](const NamespaceId& ns) {
            *info = {};
            info->st_dev = static_cast<dev_t>(ns.Device);
            info->st_ino = static_cast<ino_t>(ns.Inode);
            return 0;
        };
        const std::string link = name;
        if (IsOpenOn(folderFd, own) && link == "ns/pid") return answer(view.OwnPids);
        if (IsOpenOn(folderFd, own) && link == "ns/time") return answer(view.OwnTimes);
        if (!IsOpenOn(folderFd, "/proc") || (!link.ends_with("/ns/pid") && !link.ends_with("/ns/time")))
            return beneath.StatusFollowed(folderFd, name, info);
        const auto given = view.Links.find(link);
        if (given == view.Links.end()) return answer({view.OwnPids.Device, 1});
        if (const int* error = std::get_if<int>(&given->second)) {
            errno = *error;
            return -1;
        }
        return answer(std::get<NamespaceId>(given->second));
    };
    calls.OpenToRead = [=](int folderFd, const char* name) {
        const auto given = view.Statuses.find(name);
        if (given == view.Statuses.end() || !IsOpenOn(folderFd, "/proc")) return beneath.OpenToRead(folderFd, name);
        const int fd = ::memfd_create("status", MFD_CLOEXEC);
        if (fd >= 0) ::pwrite(fd, given->second.data(), given->second.size(), 0);
        return fd;
    };
    calls.List = [=](int folderFd, std::vector<std::string>& names) {
        if (!IsOpenOn(folderFd, "/proc")) return beneath.List(folderFd, names);
        if (view.ListingFails != 0) {
            errno = view.ListingFails;
            return -1;
        }
        const int listed = beneath.List(folderFd, names);
        names.insert(names.end(), view.AlsoListed.begin(), view.AlsoListed.end());
        return listed;
    };
    return calls;
}

// A run of this boot in another PID or time namespace (a container, a sandbox) has ended once no
// process of the machine runs in that namespace any more, as a judge that sees every process there
// could be in it finds: its folder goes with no step of the user's. A namespace still in use, one
// the judge cannot see whole, and a look at /proc that fails keep the folder, and the refusal says
// why and which run can complete it.
TEST_F(LeftRunFolder, ARunOfANamespaceNoProcessRunsInAnyMoreHasEnded) {
    const RunMark real = ReadOwnMark().Mark;
    const pid_t parent = ::getppid();
    const auto [ended, endedStart] = EndedProcess();
    ASSERT_NE(endedStart, 0u);
    const std::uint64_t device = real.Pids.Device;
    const NamespaceId firstPids{device, kFirstPidNamespace}, containersPids{device, 0xF0000010};
    const NamespaceId ownTimes{device, 0xEFFFFFFA};
    const NamespaceId goneNamespace{device, 0xF0000020};
    const NamespaceView host{firstPids, ownTimes, {}, 0, {}};
    NamespaceView inContainer = host;
    inContainer.OwnPids = containersPids;
    const auto mark = [&](const NamespaceView& view, bool ofPids) {
        RunMark made{real.Host, real.Boot, view.OwnPids, view.OwnTimes, 2, 1, 1, false, kMachineKey};
        (ofPids ? made.Pids : made.Times) = goneNamespace;
        return made;
    };
    const auto using_ = [&](NamespaceView view, const std::string& link, std::variant<NamespaceId, int> answer) {
        view.Links[link] = answer;
        return view;
    };
    NamespaceView nested = using_(host, std::to_string(parent) + "/ns/pid", EACCES);
    nested.Statuses[std::to_string(parent) + "/status"] = "Name:\tinit\nNSpid:\t" + std::to_string(parent) + "\t1\n";
    NamespaceView unlisted = host;
    unlisted.ListingFails = EIO;
    // A process that ended between the listing and the look at its links.
    NamespaceView endedMeanwhile = using_(host, std::to_string(ended) + "/ns/pid", ENOENT);
    endedMeanwhile.AlsoListed = {std::to_string(ended)};
    const std::string process = "/proc/" + std::to_string(parent);
    const std::string stillInUse = ", and that namespace is still in use (process " + std::to_string(parent) + ")";
    const std::string inIt = "a run in that namespace";
    const struct {
        const char* Name;
        NamespaceView View;
        bool OfPids;                         // the mark's PID namespace is gone, else its time namespace
        std::optional<std::string> Refused;  // why the folder stays; none when it goes
        std::string Completes;
    } cases[] = {
        {"a PID namespace no process runs in", host, true, std::nullopt, ""},
        {"a time namespace no process runs in", host, false, std::nullopt, ""},
        {"a time namespace no process runs in, judged in the run's own container", inContainer, false, std::nullopt,
         ""},
        {"a PID namespace whose last process ended meanwhile", endedMeanwhile, true, std::nullopt, ""},
        {"a PID namespace a process runs in", using_(host, std::to_string(parent) + "/ns/pid", goneNamespace), true,
         OfAnotherNamespace("PID", stillInUse), inIt + ", or a run here once that namespace has ended"},
        {"a time namespace a process runs in", using_(host, std::to_string(parent) + "/ns/time", goneNamespace), false,
         OfAnotherNamespace("time", stillInUse), inIt + ", or a run here once that namespace has ended"},
        {"a PID namespace judged from a container", inContainer, true,
         OfAnotherNamespace("PID", ", and this run cannot see that namespace's processes"), inIt},
        {"/proc that cannot be listed", unlisted, true,
         OfAnotherNamespace("PID",
                            ", and whether that namespace is still in use cannot be told (/proc: Input/output error)"),
         inIt + ", or a run here that can read /proc"},
        // Another user's, or the machine's init: its status shows it of the judge's namespace.
        {"a process of the judge's namespace that cannot be looked at",
         using_(host, std::to_string(parent) + "/ns/pid", EACCES), true, std::nullopt, ""},
        {"a process of a nested namespace that cannot be looked at", nested, true,
         OfAnotherNamespace("PID", ", and whether that namespace is still in use cannot be told (" + process +
                                       "/ns/pid: Permission denied)"),
         inIt + ", or a run here that can read /proc"},
        {"a running process whose namespace link is gone", using_(host, std::to_string(parent) + "/ns/time", ENOENT),
         false,
         OfAnotherNamespace("time", ", and whether that namespace is still in use cannot be told (" + process +
                                        "/ns/time: No such file or directory)"),
         inIt + ", or a run here that can read /proc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PublishCalls calls = Seeing(c.View);
        const RunMark left = mark(c.View, c.OfPids);
        const RunLife life = LifeOfRun(left, calls);
        EXPECT_EQ(life.State, c.Refused ? RunLife::Status::Unknown : RunLife::Status::Ended);
        EXPECT_EQ(life.Why, c.Refused.value_or(""));
        EXPECT_EQ(life.Completes, c.Completes);

        fs::create_directory(runFolder);
        WriteFile(runFolder + "/modLeft.bas", "left\r\n");
        WriteFile(runFolder + "/" + RunMarkName(left), "");
        const FolderFiles leftFiles = FilesIn(runFolder, true);
        DiskFileStore store;
        store.UsePublishCalls(calls);
        FolderClaim claim = Claim(store);
        if (c.Refused) {
            EXPECT_EQ(claim.Notice, Refusal(*c.Refused));
            EXPECT_EQ(FilesIn(runFolder, true), leftFiles) << "kept as it was";
        } else {
            ASSERT_EQ(claim.State, FolderClaim::Status::Held) << claim.Notice;
            claim.Hold.reset();
            EXPECT_FALSE(fs::exists(runFolder));
        }
        fs::remove_all(runFolder);
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

// A run killed while it moves its files in, inside a PID namespace of its own (a container, a
// sandbox) that then ends: a run outside completes the publishing cut short and is Done, with no
// step of the user's, and no name the killed run left holds the machine's id.
TEST_F(LeftRunFolder, ARunKilledInAPidNamespaceThatEndedIsCompletedOutside) {
    if (ReadOwnMark().Mark.Pids.Inode != kFirstPidNamespace)
        GTEST_SKIP() << "this process is not of the machine's first PID namespace: it cannot see another's processes";
    const FolderFiles files{{"prog.vbp", "Module=modMain; modMain.bas\r\nForm=frmMain.frm\r\n"},
                            {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                            {"frmMain.frm", "VERSION 5.00\r\n"}};
    int said[2];
    ASSERT_EQ(::pipe(said), 0);
    const pid_t inside = StartInOwnPidNamespace(said[1], [&] {
        // Not the namespace's first process, which no signal of its own ends.
        const pid_t run = ::fork();
        if (run == 0) {
            DiskFileStore store;
            int moved = 0;
            store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
                if (IsMoveIn(call) && ++moved == 2) ::raise(SIGKILL);
                return 0;
            }));
            RunStore(store, app, files);
            ::_exit(0);
        }
        int status = 0;
        const bool killed =
            run > 0 && ::waitpid(run, &status, 0) == run && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        Say(said[1], killed ? "killed" : "not killed");
        return 0;
    });
    ::close(said[1]);
    const std::string told = LineFrom(said[0]);
    ::close(said[0]);
    const int exit = ExitOf(inside);
    if (exit == kNoNamespace) GTEST_SKIP() << "no PID namespace of its own can be made here: " << told;
    ASSERT_EQ(exit, 0);
    ASSERT_EQ(told, "killed");
    ASSERT_TRUE(fs::exists(runFolder + "/" + kPublishRecordName)) << "a publishing cut short";
    const std::optional<RunMark> killed = RunMarkOfName(MarkIn(runFolder));
    ASSERT_TRUE(killed);
    EXPECT_NE(killed->Pids, ReadOwnMark().Mark.Pids);
    const std::string machineId = ReadFile("/etc/machine-id").substr(0, 32);
    if (machineId.size() == 32) {
        for (const auto& entry : fs::recursive_directory_iterator(app))
            EXPECT_EQ(entry.path().filename().string().find(machineId), std::string::npos) << entry.path();
    }

    DiskFileStore store;
    const StoreRun next = RunStore(store, app, files);
    EXPECT_TRUE(next.Done()) << (next.Failure ? StoreFailureText(*next.Failure) : next.Notice);
    EXPECT_EQ(FilesIn(folder), files) << "every file the project names, no .edited";
    EXPECT_TRUE(next.Edited.empty());
    EXPECT_TRUE(next.Kept.empty());
    EXPECT_FALSE(fs::exists(runFolder));
}

}  // namespace
