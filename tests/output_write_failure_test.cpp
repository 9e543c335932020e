// A write the disk refuses (a full disk, a file too large, a share gone away) or a close that fails
// reaches the store with its file and the system's reason, a text file writes nothing after it, and
// the run publishes nothing: the output folder keeps the previous output byte for byte, and the run
// ends with the file error, never with a target's error nor with Done.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreFailures.h"
#include "tests/UnclaimedDiskFolder.h"
#include "tests/support/HostileTargets.h"
#include "tests/support/LibraryDouble.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/StoreOver.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;
using Bytes = std::vector<std::uint8_t>;

RunOptions EveryOption() {
    RunOptions options;
    options.ObjectDetailsOption = 3;
    options.CompositeOption = 4;
    options.IDCOption = 2;
    return options;
}

class OutputWriteFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(out);
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string extract = app + "/Extract";
    const std::string folder = extract + "/prog";
    const std::string target = temp.Path() + "/prog.exe";
    const std::string out = temp.Path() + "/out";
};

// The lines of a text file of three blocks and more, and the bytes its first block takes.
struct ManyBlocks {
    std::vector<std::string> Lines = std::vector<std::string>(200, std::string(998, 'x'));
    std::size_t FirstBlock() const {
        const std::size_t line = Lines.front().size() + 2;
        return (std::size_t{64 << 10} + line - 1) / line * line;
    }
};

TEST_F(OutputWriteFailure, ATextFileStopsAtItsFirstFailedWriteAndTheStoreKeepsItsFileAndReason) {
    const ManyBlocks text;
    struct Case {
        const char* Name;
        const char* At;  // the call: "write" or "close"
        long Nth;
        int Error;
        std::size_t Kept;  // the bytes the file holds after it
    };
    const Case cases[] = {
        {"the first block", "write", 1, ENOSPC, 0},
        {"the second block", "write", 2, EFBIG, text.FirstBlock()},
        {"the close", "close", 1, EIO, text.Lines.size() * 1000},
    };
    for (const Case& c : cases) {
        DiskFileStore store;
        testsupport::UnclaimedDiskFolder held(out, FailingAtRunFiles(c.At, c.Nth, c.Error));
        const std::string path = out + "/t.txt";
        auto file = store.Open({held, "t.txt"}, WriteAt::Create);
        ASSERT_TRUE(file) << c.Name;
        for (const std::string& line : text.Lines) file->WriteLine(line);
        EXPECT_FALSE(file->Close()) << c.Name;
        // The folder keeps the failure, and the store has it once the folder refuses to publish.
        EXPECT_FALSE(store.Publish(held)) << c.Name;
        EXPECT_EQ(store.TakeFailure(), SystemFailure("write", path, c.Error)) << c.Name;
        EXPECT_EQ(ReadFile(path).size(), c.Kept) << c.Name << ": nothing written after the failure";
    }

    DiskFileStore store;
    testsupport::UnclaimedDiskFolder held(out, FailingAtRunFiles("write", 2, ENOSPC));
    const std::uint8_t a[] = {1, 2}, b[] = {3}, c[] = {4};
    const std::span<const std::uint8_t> pieces[] = {a, b, c};
    EXPECT_FALSE(store.WritePieces({held, "p.bin"}, pieces));
    EXPECT_EQ(store.TakeFailure(), SystemFailure("write", out + "/p.bin", ENOSPC));
    EXPECT_EQ(ReadFile(out + "/p.bin"), "\x01\x02");
}

// The rule is the stores' own: neither the disk nor the memory store publishes once it kept a failure.
TEST_F(OutputWriteFailure, NoStorePublishesAfterAFailure) {
    fs::create_directories(app);
    const FolderOwner owner{"t", "t.exe", {}};
    DiskFileStore disk;
    MemoryFileStore memory;
    for (FileStore* store : std::initializer_list<FileStore*>{&disk, &memory}) {
        const std::string output = app + "/Extract/t/";
        {
            FolderClaim claim = store->ClaimFolder(app, owner);
            ASSERT_TRUE(claim.Hold);
            ASSERT_TRUE(store->WriteBytes({*claim.Hold, "t.txt"}, std::vector<std::uint8_t>{'o', 'l', 'd'}));
            ASSERT_TRUE(store->Publish(*claim.Hold));
        }
        const auto before = store == &disk ? Snapshot(app) : std::map<std::string, std::string>{};
        const auto memoryBefore = memory.Files();
        disk.UsePublishCalls(FailingAtRunFiles("write", 2, ENOSPC));
        memory.Refuse(output + "t.frm");
        FolderClaim claim = store->ClaimFolder(app, owner);
        ASSERT_TRUE(claim.Hold);
        store->WriteBytes({*claim.Hold, "t.txt"}, std::vector<std::uint8_t>{'n', 'e', 'w'});
        EXPECT_FALSE(store->WriteBytes({*claim.Hold, "t.frm"}, std::vector<std::uint8_t>{'x'}));
        EXPECT_FALSE(store->Publish(*claim.Hold));
        claim.Hold.reset();
        EXPECT_TRUE(store->TakeFailure());
        if (store == &disk)
            EXPECT_EQ(Snapshot(app), before);
        else
            EXPECT_EQ(memory.Files(), memoryBefore);
    }
}

// Whichever write or close fails, the pictures' first among them, the run ends 290 naming the file
// and the reason, and the folder holds the previous run's output as it was; the next run succeeds.
TEST_F(OutputWriteFailure, AFailedWriteOrCloseKeepsThePreviousOutputByteForByte) {
    WriteTarget(target, SampleTarget());
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target, EveryOption()).Status, 0);
    }
    const auto previous = Snapshot(extract);
    ASSERT_GT(FilesIn(folder).size(), 5u);

    WriteTarget(target, OtherTarget());
    struct Case {
        const char* At;  // the call: "write" or "close"
        long Nth;
        int Error;
    };
    for (const Case& c : {Case{"write", 1, ENOSPC}, Case{"write", 3, EFBIG}, Case{"write", 12, EIO},
                          Case{"close", 1, EIO}, Case{"close", 6, ENOSPC}}) {
        SCOPED_TRACE(std::string(c.At) + " " + std::to_string(c.Nth));
        DiskFileStore files;
        files.UsePublishCalls(FailingAtRunFiles(c.At, c.Nth, c.Error));
        const FolderRun run = RunTargetFile(files, app, target, EveryOption());
        EXPECT_EQ(run.Status, 290);
        ASSERT_TRUE(run.Failure);
        EXPECT_EQ(run.Failure->Verb, "write");
        EXPECT_EQ(run.Failure->Reason, SystemReason(c.Error));
        EXPECT_TRUE(run.Failure->Path.starts_with(folder + "/")) << run.Failure->Path;
        EXPECT_NE(run.ErrorText.find(run.Failure->Path + ": " + run.Failure->Reason), std::string::npos)
            << run.ErrorText;
        EXPECT_EQ(Snapshot(extract), previous) << "the folder as it was, no run folder left";
    }
    DiskFileStore files;
    EXPECT_EQ(RunTargetFile(files, app, target, EveryOption()).Status, 0);
    EXPECT_NE(Snapshot(extract), previous);
}

// A library program's picture that cannot be written is the file error too, not Done.
TEST_F(OutputWriteFailure, ALibraryPictureThatCannotBeWrittenEndsWithTheFileError) {
    const std::string kClass = "TabDlg.SSTab";
    ASSERT_FALSE(testsupport::InstallLibraryDouble(app + "/Library", kClass).empty());
    WriteTarget(target, testsupport::ManyExternalControls(1, kClass, {0x08, 0x00, 0x00, 0x00}).bytes);
    const testsupport::DoubleEnvironment pictures(testsupport::doublemode::kPicture, temp.Path() + "/double.log");
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    const auto previous = Snapshot(extract);
    bool pictureWritten = false;
    for (const auto& [name, bytes] : FilesIn(folder)) pictureWritten = pictureWritten || name.ends_with(".bmp");
    ASSERT_TRUE(pictureWritten) << "the library's picture is a file of the output";

    // The picture is the run's first write: the report and the source files are written at its end.
    DiskFileStore files;
    files.UsePublishCalls(FailingAtRunFiles("write", 1, ENOSPC));
    const FolderRun run = RunTargetFile(files, app, target);
    EXPECT_EQ(run.Status, 290);
    ASSERT_TRUE(run.Failure);
    EXPECT_TRUE(run.Failure->Path.ends_with(".bmp")) << run.Failure->Path;
    EXPECT_EQ(Snapshot(extract), previous);
}

// A stop asked for after the run's last check (here while the project file is opened, after the
// last yield) is still seen before the first rename: the run ends User Abort and publishes nothing.
TEST_F(OutputWriteFailure, AStopAfterTheLastCheckIsSeenBeforePublishing) {
    WriteTarget(target, SampleTarget());
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    const auto previous = Snapshot(extract);

    class StopAtProjectFile final : public testsupport::StoreOver {
    public:
        using StoreOver::StoreOver;
        std::unique_ptr<TextFile> Open(const FilePlace& place, WriteAt mode) override {
            if (place.Name.ends_with(".vbp") && Running) Running->RequestAbort();
            return StoreOver::Open(place, mode);
        }
        Session* Running = nullptr;
    };
    DiskFileStore disk;
    StopAtProjectFile files(disk);
    WriteTarget(target, OtherTarget());
    const FolderRun run = RunTargetFile(files, app, target, {}, [&](Session& session) { files.Running = &session; });
    EXPECT_EQ(run.Status, 492);
    EXPECT_EQ(Snapshot(extract), previous);
}

// A run that fails to write moves nothing aside and says nothing of a kept file; the next run that
// succeeds keeps the user's edit and says so.
TEST_F(OutputWriteFailure, AFailedRunKeepsNoEditAsideAndSaysNothingOfIt) {
    WriteTarget(target, SampleTarget());
    {
        DiskFileStore files;
        ASSERT_EQ(RunTargetFile(files, app, target).Status, 0);
    }
    const std::string fixed = ReadFile(folder + "/modMain.bas") + "' fixed by hand\r\n";
    WriteFile(folder + "/modMain.bas", fixed);
    const std::string kept =
        "Extract/prog/modMain.bas was edited since it was written: it is kept as modMain.bas.edited";

    DiskFileStore failing;
    failing.UsePublishCalls(FailingAtRunFiles("write", 2, ENOSPC));
    const FolderRun failed = RunTargetFile(failing, app, target);
    EXPECT_EQ(failed.Status, 290);
    EXPECT_EQ(std::count(failed.Notices.begin(), failed.Notices.end(), kept), 0);
    EXPECT_EQ(ReadFile(folder + "/modMain.bas"), fixed);
    EXPECT_FALSE(fs::exists(folder + "/modMain.bas.edited"));

    DiskFileStore files;
    const FolderRun done = RunTargetFile(files, app, target);
    EXPECT_EQ(done.Status, 0);
    EXPECT_EQ(done.Notices, std::vector<std::string>{kept});
    EXPECT_NE(done.DoneText.find("\r\n" + app + "/" + kept + "\r\n"), std::string::npos) << done.DoneText;
    EXPECT_EQ(ReadFile(folder + "/modMain.bas.edited"), fixed);
}

// The command line under a real limit on the size of a file it writes, SIGXFSZ ignored, as a full
// disk fails a write: whatever file fails first (with one byte, a picture), the run ends 290 with the
// file and the reason, suggests no other folder, and keeps the previous output.
TEST_F(OutputWriteFailure, AFileSizeLimitEndsTheCommandLineWithTheFileError) {
    WriteTarget(target, SampleTarget());
    // Standard error goes to a pipe, which no file-size limit bounds.
    const auto runCli = [&](rlim_t limit, std::string& err) {
        int errPipe[2];
        if (::pipe(errPipe) != 0) return -1;
        const pid_t cli = ::fork();
        if (cli == 0) {
            const rlimit size{limit, limit};
            ::signal(SIGXFSZ, SIG_IGN);
            const int null = ::open("/dev/null", O_RDWR);
            if (null < 0 || (limit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &size) != 0)) ::_exit(126);
            ::dup2(null, STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(errPipe[1], STDERR_FILENO);
            ::close(errPipe[0]);
            ::execl(REDERE6_CLI_PATH, REDERE6_CLI_PATH, "--app-folder", app.c_str(), "--object-details", "3",
                    "--composite", "4", "--idc", "2", target.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(errPipe[1]);
        err.clear();
        char buffer[4096];
        for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
            err.append(buffer, static_cast<std::size_t>(n));
        ::close(errPipe[0]);
        int status = 0;
        ::waitpid(cli, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string err;
    ASSERT_EQ(runCli(RLIM_INFINITY, err), 0) << err;
    const auto previous = Snapshot(extract);

    for (const rlim_t limit : {rlim_t{1}, rlim_t{4096}}) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(runCli(limit, err), 1);
        EXPECT_NE(err.find("redere6-cli: cannot write " + folder + "/"), std::string::npos) << err;
        EXPECT_NE(err.find(": File too large\n"), std::string::npos) << err;
        EXPECT_TRUE(err.ends_with("Error #290 Unknown File Error\n")) << err;
        EXPECT_EQ(err.find("--app-folder"), std::string::npos) << err;
        EXPECT_EQ(Snapshot(extract), previous);
    }
}

}  // namespace
