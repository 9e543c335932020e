// A failure of the system at the Library folder over whole runs on the disk, with a real library
// program: an open or a listing that fails, an exchange folder or target's copy that cannot be made, a program
// that cannot be started end the run as a failed write does (the file error with its reason, in the
// same words in both front ends, and the previous output as it was), while a program the run
// refuses to trust or one that answers nothing stays a notice of its control.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/RunEndLines.h"
#include "platform/Beeper.h"
#include "platform/ClosedFolders.h"
#include "platform/ExchangeRoot.h"
#include "platform/FileAt.h"
#include "platform/PosixLibraryPrograms.h"
#include "platform/RegularFileAt.h"
#include "platform/store/DiskFileStore.h"
#include "shell/model/RunSummary.h"
#include "shell/model/Session.h"
#include "tests/ExtractionRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/FormStream.h"
#include "tests/support/LibraryDouble.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testsupport;
using namespace testplant;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;
using Listing = std::function<int(int folderFd, std::vector<std::string>& names)>;

const Listing kSystemListing = [](int folderFd, std::vector<std::string>& names) {
    return ListEntryNames(folderFd, names);
};

const std::string kClass = "TabDlg.SSTab";
const std::vector<std::uint8_t> kData = {0x08, 0x00, 0x00, 0x00, 0xC1, 0xC2, 0xC3, 0xC4, 0x5A};

int FailWith(int error) {
    errno = error;
    return -1;
}

// How one run ended, as the window holds it.
struct Ended {
    int Status = -1;
    RunSummary Summary;
    Lines Notices;
    std::string ErrorText;
};

class LibraryFailureRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        app = temp.Path() + "/app";
        tmp = temp.Path() + "/tmp";
        log = temp.Path() + "/double.log";
        fs::create_directories(tmp);
        ASSERT_EQ(::chmod(tmp.c_str(), 0700), 0);
        program = InstallLibraryDouble(app + "/Library", kClass);
        ASSERT_FALSE(program.empty());
        // The paths the run names: resolved, as the Library folder and the temporary root are used.
        library = fs::canonical(app + "/Library").string();
        tmp = fs::canonical(tmp).string();
        program = library + "/" + kClass + ".qvk";
        TargetSpec spec = MakeSampleTargetSpec();
        spec.guiForms[0].stream = FormStreamSpec{
            .properties = {prop::Text(1, "Main")},
            .controls = {
                {.name = "tabMain", .kind = controlkind::External, .externalClass = kClass, .externalData = kData}}};
        target = BuildTarget(spec).bytes;
    }

    // One run of the window's session on the disk, its Library folder set up, listed and opened by
    // `calls`, `list` and `open` in place of the system's, the program answering as `mode` says.
    Ended Run(const ExchangeCalls& calls = {}, const Listing& list = kSystemListing,
              const std::string& mode = doublemode::kNormal, const FolderOpener& open = {}) {
        DiskFileStore files;
        SilentBeeper beeper;
        Session session(files, beeper, [&](const LibrarySettings& given) {
            LibrarySettings settings = given;
            settings.TempRoot = tmp;
            settings.Calls = calls;
            settings.List = list;
            settings.OpenFolder = open;
            settings.ExitGrace = 200ms;
            settings.TermGrace = 200ms;
            return OpenLibraryFolder(settings);
        });
        session.StartUp(app, AppFolderSource::Option);
        const DoubleEnvironment environment(mode, log);
        testrun::HookedObserver observer;
        Ended ended;
        ended.Status = session.ExtractBytes(target, "target.exe", observer);
        ended.Summary = session.Window().Summary;
        ended.Notices = session.Window().Notices;
        ended.ErrorText = session.Window().Error.Text;
        return ended;
    }

    // The output folder's files with their bytes, and the names in Extract/ beside it.
    std::map<std::string, std::string> Output() const { return Snapshot(app + "/Extract/target"); }
    std::vector<std::string> ExtractNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(app + "/Extract")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string FormFile() const { return ReadFile(app + "/Extract/target/frmMain.frm"); }

    TempFolder temp;
    std::string app, library, tmp, log, program;
    std::vector<std::uint8_t> target;
};

// Whatever the system failed at, the program never ran, nothing of the exchange is left, the run
// ends with the file error and names what failed and why, and the output of the run before stays
// as it was, the control's properties from its program included.
TEST_F(LibraryFailureRun, AFailureOfTheSystemAtTheLibraryEndsTheRunAndKeepsThePreviousOutput) {
    const Ended first = Run();
    ASSERT_EQ(first.Status, 0) << first.ErrorText;
    ASSERT_NE(FormFile().find("ControlData     =   \""), std::string::npos) << "the program's lines are written";
    const auto previous = Output();
    const auto previousNames = ExtractNames();

    // The run's exchange folder is made first, then the folder of its copy of the target.
    const auto failingMake = [](int failedCall, int error) {
        ExchangeCalls calls;
        calls.MakeFolder = [failedCall, error, count = 0](int fd, const char* name, mode_t mode) mutable {
            return ++count == failedCall ? FailWith(error) : ::mkdirat(fd, name, mode);
        };
        return calls;
    };
    ExchangeCalls noFork;
    noFork.Fork = [] { return static_cast<pid_t>(FailWith(EAGAIN)); };
    // The folder `failed` on the Library folder's way fails to open with `error`, as a failing
    // disk, a folder of mode 000 or a process out of descriptors does.
    const auto failingOpen = [](const std::string& failed, int error) -> FolderOpener {
        return [failed, error](int parentFd, const std::string& name) {
            if (name != failed) return OpenFolderAt(parentFd, name);
            errno = error;
            return UniqueFd();
        };
    };
    const struct {
        const char* name;
        ExchangeCalls calls;
        Listing list;
        FolderOpener open;
        std::string told;
    } cases[] = {
        {"EIO making the exchange folder",
         failingMake(1, EIO),
         kSystemListing,
         {},
         "cannot create a library exchange folder in " + tmp + ": Input/output error"},
        {"ENOSPC making the folder of the target's copy",
         failingMake(2, ENOSPC),
         kSystemListing,
         {},
         "cannot write the target's copy for library programs in " + tmp + ": No space left on device"},
        {"EAGAIN starting the program",
         noFork,
         kSystemListing,
         {},
         "cannot start library program " + program + ": Resource temporarily unavailable"},
        {"EIO listing the Library folder",
         {},
         [](int, std::vector<std::string>&) { return FailWith(EIO); },
         {},
         "cannot list " + library + ": Input/output error"},
        {"EIO opening the Library folder",
         {},
         kSystemListing,
         failingOpen("Library", EIO),
         "cannot open " + library + ": Input/output error"},
        {"EACCES opening the Library folder",
         {},
         kSystemListing,
         failingOpen("Library", EACCES),
         "cannot open " + library + ": Permission denied"},
        {"EMFILE opening the Library folder",
         {},
         kSystemListing,
         failingOpen("Library", EMFILE),
         "cannot open " + library + ": Too many open files"},
        {"EIO opening the application folder",
         {},
         kSystemListing,
         failingOpen("app", EIO),
         "cannot open " + library + ": Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(log);
        const Ended failed = Run(c.calls, c.list, doublemode::kNormal, c.open);
        EXPECT_EQ(failed.Status, 290);
        EXPECT_EQ(failed.Summary.ErrorMessage, "Unknown File Error");
        EXPECT_EQ(FileFailureText(failed.Summary), c.told);
        EXPECT_EQ(FileFailureLines(failed.Summary, AppFolderSource::Option), "redere6-cli: " + c.told + "\n")
            << "the command line's words, and no folder to choose instead";
        std::string sentence = c.told;
        sentence.front() = 'C';
        EXPECT_NE(failed.ErrorText.find(sentence + "."), std::string::npos) << failed.ErrorText;
        EXPECT_EQ(failed.Notices, Lines{}) << "no notice stands in for the failure";
        EXPECT_TRUE(ReadDoubleLog(log).empty()) << "the program ran";
        EXPECT_TRUE(fs::is_empty(tmp)) << "an exchange folder was left";
        EXPECT_EQ(Output(), previous) << "the previous output changed";
        EXPECT_EQ(ExtractNames(), previousNames) << "the run's own folder was left";
    }
    // Nothing stays in the way of the next run.
    EXPECT_EQ(Run().Status, 0);
    EXPECT_EQ(Output(), previous);
}

// A temporary folder others may change is refused for the private folder beside the output; the
// system failing to make that one is a failure of the run like any other, told with its reason.
TEST_F(LibraryFailureRun, AFailureMakingThePrivateFolderInPlaceOfARefusedTemporaryFolderEndsTheRun) {
    ASSERT_EQ(Run().Status, 0);
    const auto previous = Output();
    const auto previousNames = ExtractNames();
    ASSERT_EQ(::chmod(tmp.c_str(), 0777), 0);
    ExchangeCalls failing;
    failing.MakeFolder = [](int, const char*, mode_t) { return FailWith(EIO); };
    fs::remove(log);
    const Ended failed = Run(failing);
    const std::string told = "cannot create a library exchange folder in " + app + "/Extract/" +
                             kPrivateExchangeRootName + ": Input/output error";
    EXPECT_EQ(failed.Status, 290);
    EXPECT_EQ(FileFailureText(failed.Summary), told);
    EXPECT_EQ(failed.Notices, Lines{}) << "no notice stands in for the failure";
    EXPECT_TRUE(ReadDoubleLog(log).empty()) << "the program ran";
    EXPECT_EQ(Output(), previous) << "the previous output changed";
    EXPECT_EQ(ExtractNames(), previousNames);

    // Made, the private folder serves: the run is Done and says where its programs worked.
    const Ended done = Run();
    EXPECT_EQ(done.Status, 0) << done.ErrorText;
    EXPECT_EQ(done.Notices,
              (Lines{"Temporary folder refused (writable by group or others): " + tmp + "; library programs work in " +
                     fs::canonical(app).string() + "/Extract/" + kPrivateExchangeRootName + " instead"}));
    EXPECT_NE(FormFile().find("ControlData     =   \""), std::string::npos) << "the program's lines are written";
}

// A program the run refuses to trust, one exec refuses, and one that ends without answering are
// told as notices of their control, with what the user can run where that helps; the run goes on
// and ends Done, with the control's own lines.
TEST_F(LibraryFailureRun, AProgramRefusedOrSilentStaysANoticeAndTheRunEndsDone) {
    const std::string notStarted = "Library program could not be started (";
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::string mode;
        Lines told;
    } cases[] = {
        {"writable by others",
         [&] { ASSERT_EQ(::chmod(program.c_str(), 0757), 0); },
         doublemode::kNormal,
         {"Library program refused (writable by group or others): " + program,
          "make it writable by you alone (chmod go-w " + program + ")"}},
        {"no program exec runs",
         [&] { WriteFile(program, "no program\n"); },
         doublemode::kNormal,
         {notStarted + "Exec format error): " + kClass + ".qvk"}},
        {"its interpreter is not there",
         [&] { WriteFile(program, "#!/usr/bin/pythn3\nprint()\n"); },
         doublemode::kNormal,
         {notStarted + "its first line names /usr/bin/pythn3, which is not there): " + kClass + ".qvk"}},
        {"env finds no interpreter",
         [&] { WriteFile(program, "#!/usr/bin/env pythn3-not-here\n"); },
         doublemode::kNormal,
         {notStarted + "its first line names pythn3-not-here, which is not on PATH): " + kClass + ".qvk"}},
        {"not executable",
         [&] { ASSERT_EQ(::chmod(program.c_str(), 0644), 0); },
         doublemode::kNormal,
         {notStarted + "Permission denied): " + kClass + ".qvk", "make it executable (chmod u+x " + program + ")"}},
        {"ends without an answer",
         [] {},
         doublemode::kExitEarly,
         {"Library program ended without an answer: " + kClass + ".qvk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(program);
        ASSERT_EQ(InstallLibraryDouble(library, kClass), program);
        c.prepare();
        const Ended ended = Run({}, kSystemListing, c.mode);
        EXPECT_EQ(ended.Status, 0) << ended.ErrorText;
        EXPECT_EQ(ended.Notices, c.told);
        EXPECT_FALSE(ended.Summary.LibrarySystemFailure);
        EXPECT_EQ(FileFailureText(ended.Summary), "");
        EXPECT_EQ(FormFile().find("ControlData"), std::string::npos) << "the program's lines were written";
        EXPECT_NE(FormFile().find("    Begin " + kClass + " tabMain"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(tmp)) << "an exchange folder was left";
    }
}

// A program being written while the run starts it (ETXTBSY: held open for writing, as an update
// does) is tried again: once the update is over it runs and its lines are written; while it lasts,
// the run ends as a failure of the system and keeps the previous output, never Done without the
// program's lines.
TEST_F(LibraryFailureRun, AProgramBeingWrittenIsTriedAgainAndNeverLeftOutOfADoneRun) {
    ASSERT_EQ(Run().Status, 0);
    const auto previous = Output();

    // Each start happens while the program is held open for writing as `busy` says, by start.
    UniqueFd writer;
    const auto writtenWhile = [&](std::function<bool(int start)> busy) {
        ExchangeCalls calls;
        calls.Fork = [&writer, path = program, busy = std::move(busy), start = 0]() mutable {
            if (busy(++start))
                writer = UniqueFd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
            else
                writer.Reset();
            return ::fork();
        };
        return calls;
    };

    int starts = 0;
    fs::remove(log);
    const Ended once = Run(writtenWhile([&](int start) {
        starts = start;
        return start == 1;
    }));
    writer.Reset();
    EXPECT_EQ(once.Status, 0) << once.ErrorText;
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(once.Notices, Lines{});
    EXPECT_EQ(ReadDoubleLog(log).size(), 1u) << "the program ran once";
    EXPECT_EQ(Output(), previous) << "the program's lines are written as before";

    fs::remove(log);
    const Ended always = Run(writtenWhile([&](int start) {
        starts = start;
        return true;
    }));
    writer.Reset();
    EXPECT_EQ(always.Status, 290);
    EXPECT_GT(starts, 2) << "tried again";
    EXPECT_EQ(FileFailureText(always.Summary), "cannot start library program " + program + ": Text file busy");
    EXPECT_EQ(always.Notices, Lines{}) << "no notice stands in for the failure";
    EXPECT_TRUE(ReadDoubleLog(log).empty()) << "the program ran";
    EXPECT_EQ(Output(), previous) << "the previous output changed";
    EXPECT_TRUE(fs::is_empty(tmp)) << "an exchange folder was left";
}

}  // namespace
