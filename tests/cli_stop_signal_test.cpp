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
        const std::string out = temp.Path() + "/out.txt";
        int errRead = -1;
        const pid_t cli = Start(target, out, errRead);
        ASSERT_GT(cli, 0);
        // Off a terminal the command line writes a line as each pass begins.
        std::FILE* err = ::fdopen(errRead, "r");
        ASSERT_NE(err, nullptr);
        bool sent = false;
        std::string said;
        char line[512];
        while (std::fgets(line, sizeof line, err)) {
            said += line;
            if (!sent && std::string(line).starts_with("Pass #2")) sent = ::kill(cli, signal) == 0;
        }
        std::fclose(err);
        int status = 0;
        ASSERT_EQ(::waitpid(cli, &status, 0), cli);
        ASSERT_TRUE(sent) << "the walk never began";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the usual status of the signal";
        EXPECT_NE((ReadFile(out) + said).find("Error #492 User Abort\n"), std::string::npos) << said;
        EXPECT_EQ(ReadFile(out).find("Done"), std::string::npos) << "the walk ended before the signal came";
        EXPECT_TRUE(Snapshot(extract) == previous) << "the previous output is kept as it was";
    }
}

}  // namespace
