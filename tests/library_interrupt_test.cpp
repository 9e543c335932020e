// The command line stopped during a library exchange: Ctrl-C, TERM and HUP end the program's process
// group and remove its exchange folder, the run stops as the window's Abort stops it, then the signal
// takes its course; a program whose tool is killed dies with it, and a later run removes the folder
// the killed one left, but never the folder of a run that still holds it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ExchangeFolder.h"
#include "platform/PosixLibraryPrograms.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/LibraryDouble.h"

namespace {

using namespace testsupport;
using namespace testplant;
using namespace std::chrono_literals;

const std::string kClass = "TabDlg.SSTab";

// The state letter of a process; nullopt when there is none.
std::optional<char> StateOf(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return std::nullopt;
    return line.at(line.rfind(')') + 2);
}

// Gone or only waiting to be reaped (a child of this process once the tool is gone); a zombie
// that is ours is reaped.
bool Gone(long pid) {
    const std::optional<char> state = StateOf(pid);
    if (state == 'Z') ::waitpid(static_cast<pid_t>(pid), nullptr, WNOHANG);
    return !state || state == 'Z';
}

// This process's start in clock ticks since boot.
std::string OwnStartTime() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 1));
    std::string field;
    for (int number = 3; fields >> field; ++number)
        if (number == 22) return field;
    return {};
}

template <typename Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class LibraryInterrupt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        app = temp.Path() + "/app";
        tmp = temp.Path() + "/tmp";
        log = temp.Path() + "/double.log";
        out = temp.Path() + "/out.txt";
        target = temp.Path() + "/target.exe";
        fs::create_directories(tmp);
        ASSERT_FALSE(InstallLibraryDouble(app + "/Library", kClass).empty());
        const BuiltTarget built = ManyExternalControls(2, kClass, {0x08, 0x00, 0x00, 0x00});
        WriteFile(target, std::string(built.bytes.begin(), built.bytes.end()));
    }
    void TearDown() override {
        // A failing case must not leave the program running.
        for (const DoubleRun& run : ReadDoubleLog(log))
            if (run.Pgid > 0) ::kill(static_cast<pid_t>(-run.Pgid), SIGKILL);
        if (cli > 0 && ::waitpid(cli, nullptr, WNOHANG) == 0) {
            ::kill(cli, SIGKILL);
            ::waitpid(cli, nullptr, 0);
        }
    }

    // Starts the command line on the target with the double in `mode`, and waits until the double
    // has read the control data of the first control: the exchange is under way.
    void StartAndAwaitExchange(const std::string& mode) {
        cli = ::fork();
        ASSERT_GE(cli, 0);
        if (cli == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            ::setenv(kDoubleModeVariable, mode.c_str(), 1);
            ::setenv(kDoubleLogVariable, log.c_str(), 1);
            const int null = ::open("/dev/null", O_RDWR);
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(null, STDIN_FILENO);
            ::dup2(outFd, STDOUT_FILENO);
            ::dup2(outFd, STDERR_FILENO);
            // As a shell starts a job in the foreground, whatever this test's own parent ignores (a
            // shell's background job ignores SIGINT, and an exec keeps it ignored).
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
            ::execl(REDERE6_CLI_PATH, REDERE6_CLI_PATH, "--app-folder", app.c_str(), target.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_TRUE(Within(20s, [&] {
            const std::vector<DoubleRun> runs = ReadDoubleLog(log);
            return !runs.empty() && runs[0].DataHex.has_value();
        })) << "the exchange never began";
        program = ReadDoubleLog(log).at(0);
    }

    // The command line's wait status once it has ended (within 15 s), or -1.
    int AwaitCli() {
        int status = -1;
        const bool ended = Within(15s, [&] { return ::waitpid(cli, &status, WNOHANG) == cli; });
        if (!ended) return -1;
        cli = -1;
        return status;
    }

    TempFolder temp;
    std::string app, tmp, log, out, target;
    pid_t cli = -1;
    DoubleRun program;
};

TEST_F(LibraryInterrupt, AStopSignalEndsTheProgramsGroupAndRemovesItsFolderThenTheRunAsUserAbort) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        fs::remove(log);
        // The hung double ignores SIGTERM: only an end of its group stops it.
        StartAndAwaitExchange(doublemode::kHang);
        ASSERT_FALSE(fs::is_empty(tmp));
        ASSERT_EQ(::kill(cli, signal), 0);
        const int status = AwaitCli();
        ASSERT_NE(status, -1) << "the command line did not end";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the usual status of the signal";
        EXPECT_TRUE(Within(5s, [&] { return ::kill(static_cast<pid_t>(-program.Pgid), 0) != 0 && errno == ESRCH; }))
            << "the program's process group outlived the tool";
        EXPECT_TRUE(fs::is_empty(tmp)) << "the exchange folder was left";
        EXPECT_EQ(ReadDoubleLog(log).size(), 1u) << "no further exchange began";
        EXPECT_NE(ReadFile(out).find("Error #492 User Abort\n"), std::string::npos)
            << "the run stopped as the window's Abort stops it";
    }
}

TEST_F(LibraryInterrupt, AProgramDiesWithAKilledToolAndALaterRunRemovesItsFolder) {
    StartAndAwaitExchange(doublemode::kHang);
    ASSERT_EQ(::kill(cli, SIGKILL), 0);
    ASSERT_NE(AwaitCli(), -1);
    EXPECT_TRUE(Within(5s, [&] { return Gone(program.Pid); })) << "the program outlived the killed tool";
    ASSERT_FALSE(fs::is_empty(tmp)) << "a killed tool cannot remove its folder";

    const CliRun later = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt",
                                {"TMPDIR=" + tmp, std::string(kDoubleModeVariable) + "=" + doublemode::kNormal});
    ASSERT_EQ(later.Exit, 0) << later.Out << later.Err;
    EXPECT_TRUE(fs::is_empty(tmp)) << "the folder of the killed run stayed";
}

TEST(StaleExchangeFolders, OnlyFoldersOfRunsThatAreGoneAreRemovedAndNoLinkIsFollowed) {
    const TempFolder temp;
    const std::string root = temp.Path() + "/tmp";
    const std::string victims = temp.Path() + "/victims";
    fs::create_directories(victims);
    WriteFile(victims + "/keep.txt", "victim");
    const std::string pid = std::to_string(::getpid());
    // This very process, but a start time it does not have: the pid was taken again, the run is gone.
    const std::string stale = root + "/redere6-library-" + pid + "-1-abcdef";
    fs::create_directories(stale + "/NESTED/DEEPER");
    WriteFile(stale + "/ROZARERAROR.TMP", "left");
    WriteFile(stale + "/NESTED/DEEPER/FILE", "left");
    fs::create_directory_symlink(victims, stale + "/ESCAPE");
    const std::string live = root + "/redere6-library-" + pid + "-" + OwnStartTime() + "-ghijkl";
    fs::create_directories(live);
    WriteFile(live + "/ROZARERAROR.TMP", "busy");
    const std::string linked = root + "/redere6-library-" + pid + "-1-zzzzzz";
    fs::create_directory_symlink(victims, linked);
    const std::string foreign = root + "/redere6-library-notours";
    fs::create_directories(foreign);

    redere6::LibrarySettings settings;
    settings.Folder = temp.Path() + "/Library";
    settings.TempRoot = root;
    const auto library = redere6::OpenLibraryFolder(settings);

    EXPECT_FALSE(fs::exists(fs::symlink_status(stale))) << "the gone run's folder stayed";
    EXPECT_TRUE(fs::exists(live + "/ROZARERAROR.TMP")) << "a live run's folder was touched";
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_TRUE(fs::is_directory(foreign));
    EXPECT_EQ(ReadFile(victims + "/keep.txt"), "victim") << "a link was followed";
}

TEST(StaleExchangeFolders, AFolderWhoseRunHoldsItsLockStaysWhateverItsNameSays) {
    const TempFolder temp;
    const std::string root = temp.Path() + "/tmp";
    // A run of another PID namespace: the process its name gives is none seen here.
    const std::string live = root + "/redere6-library-" + std::to_string(::getpid()) + "-1-Ab12Cd";
    fs::create_directories(live);
    WriteFile(live + "/ROZARERAROR.TMP", "busy");
    redere6::LibrarySettings settings;
    settings.Folder = temp.Path() + "/Library";
    settings.TempRoot = root;
    {
        const int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        redere6::OpenLibraryFolder(settings);
        EXPECT_EQ(ReadFile(live + "/ROZARERAROR.TMP"), "busy") << "a held folder was swept";
        ::close(held);
    }
    // Its run gone, its lock is let go: the next sweep removes it.
    redere6::OpenLibraryFolder(settings);
    EXPECT_FALSE(fs::exists(fs::symlink_status(live)));
}

TEST(StaleExchangeFolders, OnlyNamesAsARunMakesThemTellAnOwner) {
    using redere6::ExchangeFolderOwner;
    const std::pair<const char*, std::optional<ExchangeFolderOwner>> cases[] = {
        {"redere6-library-4242-98765-Ab12Cd", ExchangeFolderOwner{4242, 98765}},
        {"redere6-library-1-0-zzzzzz", ExchangeFolderOwner{1, 0}},
        {"redere6-library-+4242-98765-Ab12Cd", std::nullopt},
        {"redere6-library- 4242-98765-Ab12Cd", std::nullopt},
        {"redere6-library-04242-98765-Ab12Cd", std::nullopt},
        {"redere6-library-4242-+98765-Ab12Cd", std::nullopt},
        {"redere6-library-4242-098765-Ab12Cd", std::nullopt},
        {"redere6-library-4242- 98765-Ab12Cd", std::nullopt},
        {"redere6-library-0-98765-Ab12Cd", std::nullopt},
        {"redere6-library--1-98765-Ab12Cd", std::nullopt},
        {"redere6-library-99999999999-98765-Ab12Cd", std::nullopt},
        {"redere6-library-4242-98765-Ab12C", std::nullopt},
        {"redere6-library-4242-98765-Ab12Cd7", std::nullopt},
        {"redere6-library-4242-98765-Ab.2Cd", std::nullopt},
        {"redere6-library-4242-98765", std::nullopt},
        {"redere6-library-0x10-98765-Ab12Cd", std::nullopt},
        {"redere6-library-4242-98765-Ab12Cd/", std::nullopt},
        {"Redere6-library-4242-98765-Ab12Cd", std::nullopt},
    };
    for (const auto& [name, owner] : cases) EXPECT_EQ(redere6::ExchangeFolderOwnerOf(name), owner) << name;
}

}  // namespace
