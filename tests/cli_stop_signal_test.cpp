// The command line stopped by Ctrl-C, TERM or HUP while it walks P-code: the run stops at its next
// check as the window's Abort stops it, tells "User Abort" with its files closed and discarded, so
// the previous complete output stays as it was, and then ends by that very signal, so that its
// caller sees the usual exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/SyntheticPcodeTarget.h"
#include "tests/PlantedEntries.h"

namespace {

using namespace testplant;

class CliStopSignal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Long enough to walk that a signal sent when the walk begins finds it under way.
        const auto built = redere6::SyntheticPcodeTarget(std::size_t{2} << 20);
        bytes_ = new std::string(built.bytes.begin(), built.bytes.end());
    }
    static void TearDownTestSuite() {
        delete bytes_;
        bytes_ = nullptr;
    }

    // Starts the command line with every instruction described, its standard error on a pipe.
    pid_t Start(const std::string& target, const std::string& out, int& errRead) {
        int err[2];
        if (::pipe(err) != 0) return -1;
        const pid_t cli = ::fork();
        if (cli == 0) {
            const int null = ::open("/dev/null", O_RDONLY);
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(null, STDIN_FILENO);
            ::dup2(outFd, STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::close(err[0]);
            // As a shell starts a job in the foreground, whatever this test's own parent ignores.
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
            ::execl(REDERE6_CLI_PATH, REDERE6_CLI_PATH, "--app-folder", (temp.Path() + "/app").c_str(),
                    "--object-details", "3", "--composite", "4", target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        errRead = err[0];
        return cli;
    }

    // Runs the command line to its end; its exit status.
    int RunToEnd(const std::string& target) {
        int errRead = -1;
        const pid_t cli = Start(target, temp.Path() + "/done.txt", errRead);
        if (cli <= 0) return -1;
        char drained[512];
        while (::read(errRead, drained, sizeof drained) > 0) {
        }
        ::close(errRead);
        int status = 0;
        ::waitpid(cli, &status, 0);
        return status;
    }

    // What the command line said and how it ended, stopped by the signal as its P-code walk began.
    struct Stopped {
        bool Sent = false;
        int Status = 0;
        std::string Said;  // standard output, then standard error
    };
    Stopped StopDuringTheWalk(const std::string& target, int signal) {
        Stopped stopped;
        const std::string out = temp.Path() + "/out.txt";
        int errRead = -1;
        const pid_t cli = Start(target, out, errRead);
        if (cli <= 0) return stopped;
        // Off a terminal the command line writes a line as each pass begins.
        std::FILE* err = ::fdopen(errRead, "r");
        if (!err) return stopped;
        std::string said;
        char line[512];
        while (std::fgets(line, sizeof line, err)) {
            said += line;
            if (!stopped.Sent && std::string(line).starts_with("Pass #2")) stopped.Sent = ::kill(cli, signal) == 0;
        }
        std::fclose(err);
        ::waitpid(cli, &stopped.Status, 0);
        stopped.Said = ReadFile(out) + said;
        return stopped;
    }

    static std::string* bytes_;
    TempFolder temp;
};

std::string* CliStopSignal::bytes_ = nullptr;

TEST_F(CliStopSignal, AStopSignalDuringAPcodeWalkEndsTheRunAsUserAbortThenByTheSignal) {
    ASSERT_FALSE(temp.Path().empty());
    const std::string target = temp.Path() + "/Described.exe";
    // The complete output a stopped run must keep: of a short target of the same name, quick to run.
    const auto earlier = redere6::SyntheticPcodeTarget(std::size_t{16} << 10);
    WriteFile(target, std::string(earlier.bytes.begin(), earlier.bytes.end()));
    ASSERT_EQ(RunToEnd(target), 0);
    WriteFile(target, *bytes_);
    const std::string extract = temp.Path() + "/app/Extract";
    const auto previous = Snapshot(extract);
    ASSERT_FALSE(previous.empty());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const Stopped stopped = StopDuringTheWalk(target, signal);
        ASSERT_TRUE(stopped.Sent) << "the walk never began";
        EXPECT_TRUE(WIFSIGNALED(stopped.Status) && WTERMSIG(stopped.Status) == signal) << "the usual status";
        EXPECT_NE(stopped.Said.find("Error #492 User Abort\nredere6-cli: the previous output is kept as it was\n"),
                  std::string::npos)
            << stopped.Said;
        EXPECT_EQ(stopped.Said.find("Done"), std::string::npos) << "the walk ended before the signal came";
        EXPECT_TRUE(Snapshot(extract) == previous) << "the previous output is kept as it was";
    }
}

// A target's first run stopped says that no output was written, never that a previous one is kept.
TEST_F(CliStopSignal, AStoppedFirstRunSaysNoOutputWasWritten) {
    ASSERT_FALSE(temp.Path().empty());
    const std::string target = temp.Path() + "/Described.exe";
    WriteFile(target, *bytes_);
    const Stopped stopped = StopDuringTheWalk(target, SIGINT);
    ASSERT_TRUE(stopped.Sent) << "the walk never began";
    EXPECT_NE(stopped.Said.find("Error #492 User Abort\nredere6-cli: no output was written\n"), std::string::npos)
        << stopped.Said;
    EXPECT_EQ(stopped.Said.find("previous output"), std::string::npos) << stopped.Said;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path() + "/app/Extract"))
        EXPECT_TRUE(entry.is_directory() || entry.path().filename().string().starts_with(".")) << entry.path();
}

// A stop signal that comes once the output is published changes nothing: the run ends Done with exit
// status 0 and says that the stop came too late, never Done and then a death by the signal, which
// tells a script that the previous output was kept. The signal comes while the Done line waits
// for room in a full standard output, after the run folder is gone.
TEST_F(CliStopSignal, AStopSignalAfterThePublishingEndsDoneAndSaysItCameTooLate) {
    ASSERT_FALSE(temp.Path().empty());
    const std::string target = temp.Path() + "/Described.exe";
    const auto small = redere6::SyntheticPcodeTarget(std::size_t{16} << 10);
    WriteFile(target, std::string(small.bytes.begin(), small.bytes.end()));
    int out[2], err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    ::fcntl(out[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'f');
    while (::write(out[1], filler.data(), filler.size()) > 0) {
    }
    while (::write(out[1], "f", 1) == 1) {
    }
    ::fcntl(out[1], F_SETFL, 0);
    const pid_t cli = ::fork();
    ASSERT_GE(cli, 0);
    if (cli == 0) {
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
        ::execl(REDERE6_CLI_PATH, REDERE6_CLI_PATH, "--app-folder", (temp.Path() + "/app").c_str(), target.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    const std::string extract = temp.Path() + "/app/Extract";
    bool published = false;
    for (int wait = 0; wait < 3000 && !published; ++wait) {
        published = IsRegularFile(extract + "/Described/.redere6-written") &&
                    !std::filesystem::exists(extract + "/.Described.redere6-run");
        if (!published) ::usleep(10000);
    }
    ASSERT_TRUE(published) << "the run published its output";
    ASSERT_EQ(::kill(cli, SIGINT), 0);
    std::string said, told;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(cli, &status, 0), cli);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit 0, not a death by the signal; " << told;
    EXPECT_NE(said.find("Done: "), std::string::npos);
    EXPECT_NE(told.find("redere6-cli: the stop came too late: the output was already published\n"), std::string::npos)
        << told;
}

}  // namespace
