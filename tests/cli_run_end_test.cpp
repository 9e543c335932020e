// How a run's end reaches the user of the command line: the session's summary of the run (objects
// by kind, files written, the error's message without the window's remark, what the store
// refused), and the lines the command line prints from it.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/RunEndLines.h"
#include "platform/LibraryPrograms.h"
#include "platform/store/MemoryFileStore.h"
#include "tests/AsAnotherUser.h"
#include "tests/CliRun.h"
#include "tests/ExtractionRun.h"
#include "tests/PlantedEntries.h"
#include "tests/StoreFailures.h"
#include "tests/support/FormFixtures.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;
using namespace testsupport;

// Every object kind: a Form and an MDIForm, a UserControl, a PropertyPage, a UserDocument, a data
// report, a module and a class.
TargetSpec EveryObjectKindSpec() {
    TargetSpec spec = FormKindsTargetSpec();
    spec.objects.push_back({.name = "rptSales", .typeFlags = objecttype::DataReport});
    spec.guiForms.push_back(
        {.name = "rptSales", .kind = formkind::Designer, .designerLibrary = "MSDataReportRuntimeLib.DataReport"});
    spec.objects.push_back({.name = "clsOne", .typeFlags = objecttype::Class});
    return spec;
}

TEST(RunSummary, DoneCountsTheObjectsByKindAndTheFilesTheRunMade) {
    struct Case {
        const char* Name;
        TargetSpec Spec;
        ObjectCounts Objects;
    };
    const Case cases[] = {
        {"the sample", MakeSampleTargetSpec(), {.Forms = 2, .Modules = 1, .Classes = 1}},
        {"every kind",
         EveryObjectKindSpec(),
         {.Forms = 2,
          .UserControls = 1,
          .PropertyPages = 1,
          .UserDocuments = 1,
          .Designers = 1,
          .Modules = 1,
          .Classes = 1}},
    };
    for (const Case& c : cases) {
        const auto run = testrun::Extract(BuildTarget(c.Spec).bytes);
        ASSERT_EQ(run.Status, 0) << c.Name << ": " << run.Window.Error.Text;
        const RunSummary& summary = run.Window.Summary;
        EXPECT_EQ(summary.Status, 0) << c.Name;
        EXPECT_EQ(summary.Objects, c.Objects) << c.Name;
        EXPECT_EQ(summary.FilesWritten, run.Files.size()) << c.Name << ": each file once, however often opened";
        EXPECT_EQ(summary.OutputFailure, std::nullopt) << c.Name;
    }
}

TEST(RunSummary, AnErrorKeepsItsMessageWithoutTheWindowsRemark) {
    const auto vb5 = BuildTarget([] {
                         TargetSpec spec = MakeSampleTargetSpec();
                         spec.runtimeDllName = "MSVBVM50.DLL";
                         return spec;
                     }())
                         .bytes;
    const auto run = testrun::Extract(vb5);
    ASSERT_EQ(run.Status, 206);
    EXPECT_EQ(run.Window.Summary.Status, 206);
    EXPECT_EQ(run.Window.Summary.ErrorMessage, "Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)");
    EXPECT_EQ(run.Window.Error.Text, run.Window.Summary.ErrorMessage +
                                         "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.")
        << "the window keeps its dialog";
    EXPECT_EQ(run.Window.Summary.OutputFailure, std::nullopt);
}

TEST(RunSummary, AFileTheStoreRefusesIsKeptWithItsReason) {
    const auto sample = BuildTarget(MakeSampleTargetSpec()).bytes;
    const auto run = testrun::Extract(
        sample, "prog.exe", [](Session&, MemoryFileStore& files) { files.Refuse("/app/Extract/prog/prog.txt"); });
    EXPECT_EQ(run.Status, 290);
    EXPECT_EQ(run.Window.Summary.ErrorMessage, "Unknown File Error");
    EXPECT_EQ(run.Window.Summary.OutputFailure, SystemFailure("write", "/app/Extract/prog/prog.txt", EACCES));
}

TEST(RunEndLines, TheDoneLineNamesEachKindFoundInTheRightNumber) {
    struct Case {
        ObjectCounts Objects;
        std::size_t Files;
        const char* Line;
    };
    const Case cases[] = {
        {{.Forms = 2, .Modules = 1, .Classes = 1}, 10, "Done: 2 forms, 1 module, 1 class; 10 files written to /o/\n"},
        {{.Forms = 1,
          .UserControls = 2,
          .PropertyPages = 1,
          .UserDocuments = 2,
          .Designers = 3,
          .Modules = 2,
          .Classes = 2},
         1,
         "Done: 1 form, 2 user controls, 1 property page, 2 user documents, 3 designers, 2 modules, 2 classes; 1 file "
         "written to /o/\n"},
        {{.UserControls = 1, .PropertyPages = 2, .UserDocuments = 1, .Designers = 1},
         2,
         "Done: 1 user control, 2 property pages, 1 user document, 1 designer; 2 files written to /o/\n"},
        {{}, 0, "Done: no objects; 0 files written to /o/\n"},
    };
    for (const Case& c : cases) {
        RunSummary summary;
        summary.Objects = c.Objects;
        summary.FilesWritten = c.Files;
        EXPECT_EQ(DoneLine(summary, "/o/"), c.Line);
    }
    RunSummary summary;
    EXPECT_EQ(DoneLine(summary, "/o\x1B]0;x\a/"), "Done: no objects; 0 files written to /o?]0;x?/\n");
}

// A run the output budget cut is still Done: the Done line says the output was cut short, and
// standard error gives the budget's notice.
TEST(RunEndLines, ACutRunSaysSoOnBothStreams) {
    RunSummary summary;
    EXPECT_EQ(OutputCutLine(summary), "");
    summary.OutputCut = "Output stopped: the run would write more than the target can justify";
    EXPECT_EQ(DoneLine(summary, "/o/"), "Done: no objects; 0 files written to /o/; the output was cut short\n");
    EXPECT_EQ(OutputCutLine(summary),
              "redere6-cli: Output stopped: the run would write more than the target can justify; each file cut "
              "short says so in a comment\n");
}

TEST(RunEndLines, AnErrorIsItsNumberAndMessageAndARefusalNamesPathReasonAndTheWayOut) {
    RunSummary summary;
    summary.Status = 206;
    summary.ErrorMessage = "Not proper VB interpreter.\r\n(REDERE6 will not analyze VB5 files)";
    EXPECT_EQ(ErrorLines(summary), "Error #206 Not proper VB interpreter.\n(REDERE6 will not analyze VB5 files)\n");
    EXPECT_EQ(FileFailureLines(summary, AppFolderSource::ProgramFolder), "");

    const std::string wayOut =
        "redere6-cli: pass --app-folder DIR to keep Library/ and Extract/ in a folder you can write\n";
    struct Case {
        const char* Name;
        std::optional<StoreFailure> Target, Output;
        std::string Refusal;
        std::string Lines;
    };
    const Case cases[] = {
        {"a target that cannot be read", StoreFailure{"read", "/t/T\x1B.exe", "its size changed while it was read"},
         std::nullopt, "", "redere6-cli: cannot read /t/T?.exe: its size changed while it was read\n"},
        {"a folder the system refused", std::nullopt, SystemFailure("create", "/usr/lib/redere6/Extract/T\x1B", EACCES),
         "", "redere6-cli: cannot create /usr/lib/redere6/Extract/T?: Permission denied\n" + wayOut},
        {"a folder refused for safety", std::nullopt, std::nullopt,
         "Output folder refused for safety (writable by group or others): /a/Extract\x1B",
         "redere6-cli: Output folder refused for safety (writable by group or others): /a/Extract?\n"
         "redere6-cli: make it writable by you alone (chmod go-w '/a/Extract?')\n"},
        {"a folder on a file system that keeps no permissions", std::nullopt, std::nullopt,
         "Output folder refused for safety (writable by group or others; it lies on exFAT, which keeps no "
         "permissions): /a/Extract",
         "redere6-cli: Output folder refused for safety (writable by group or others; it lies on exFAT, which "
         "keeps no permissions): /a/Extract\n"
         "redere6-cli: no chmod helps on exFAT, which keeps no permissions: mount it with a umask that keeps others "
         "from writing (umask=022), or choose another app folder (pass --app-folder DIR)\n"},
        {"another user's folder", std::nullopt, std::nullopt,
         "Output folder refused for safety (owned by another user): /a/Extract",
         "redere6-cli: Output folder refused for safety (owned by another user): /a/Extract\n"},
        {"a folder another run holds", std::nullopt, std::nullopt,
         "The output folder Extract/T/ is in use by another run; this run wrote nothing.",
         "redere6-cli: The output folder Extract/T/ is in use by another run; this run wrote nothing.\n"},
    };
    for (const Case& c : cases) {
        summary.TargetFailure = c.Target;
        summary.OutputFailure = c.Output;
        summary.FolderRefusal = c.Refusal;
        EXPECT_EQ(FileFailureLines(summary, AppFolderSource::ProgramFolder), c.Lines) << c.Name;
    }

    // The way out is told only for a folder the user may not write: another folder does not help a
    // full disk or a file too large; a name in the way is to be moved away.
    struct FailureCase {
        StoreFailure Failure;
        std::string Lines;
    };
    const FailureCase failures[] = {
        {SystemFailure("create", "/usr/lib/redere6/Extract/T\x1B", EACCES),
         "redere6-cli: cannot create /usr/lib/redere6/Extract/T?: Permission denied\n" + wayOut},
        {SystemFailure("open", "/usr/lib/redere6", EPERM),
         "redere6-cli: cannot open /usr/lib/redere6: Operation not permitted\n" + wayOut},
        {SystemFailure("create", "/media/cd/Extract", EROFS),
         "redere6-cli: cannot create /media/cd/Extract: Read-only file system\n" + wayOut},
        {SystemFailure("write", "/a/Extract/T/T.idc", ENOSPC),
         "redere6-cli: cannot write /a/Extract/T/T.idc: No space left on device\n"},
        {SystemFailure("write", "/a/Extract/T/T.idc", EFBIG),
         "redere6-cli: cannot write /a/Extract/T/T.idc: File too large\n"},
        {SystemFailure("publish", "/a/Extract/T/T.bas", EISDIR),
         "redere6-cli: cannot publish /a/Extract/T/T.bas: Is a directory\n"},
        {StoreFailure{"create", "/a/Extract", "a link stands in its place"},
         "redere6-cli: cannot create /a/Extract: a link stands in its place\n"
         "redere6-cli: move it away, then run again\n"},
        {StoreFailure{"lock", "/a/Extract/T/.redere6-lock", "a folder stands in its place"},
         "redere6-cli: cannot lock /a/Extract/T/.redere6-lock: a folder stands in its place\n"
         "redere6-cli: move it away, then run again\n"},
        // A publishing that began says what of it stands, as the window does.
        {StoreFailure{"publish", "/a/Extract/T/T.bas",
                      "Input/output error; 3 of 8 files are in place; the next run of this target moves the rest", EIO},
         "redere6-cli: cannot publish /a/Extract/T/T.bas: Input/output error; 3 of 8 files are in place; the next "
         "run of this target moves the rest\n"},
    };
    summary.TargetFailure.reset();
    summary.FolderRefusal.clear();
    for (const FailureCase& c : failures) {
        summary.OutputFailure = c.Failure;
        EXPECT_EQ(FileFailureLines(summary, AppFolderSource::ProgramFolder), c.Lines);
    }

    // A failure at the Library folder ended the run: it is told before what the store refused on
    // the way out, and another app folder is no way out of it.
    summary.OutputFailure = SystemFailure("remove", "/usr/lib/redere6/Extract/T", EACCES);
    summary.LibrarySystemFailure = SystemFailure(libraryfailure::kExchangeFolder, "/tmp", EACCES);
    EXPECT_EQ(FileFailureLines(summary, AppFolderSource::ProgramFolder),
              "redere6-cli: cannot create a library exchange folder in /tmp: Permission denied\n");
}

// A folder below Extract/ that the user may not write is named as the folder they know, with the
// chmod that mends it: the output folder its run folder could not be made in, or a file of the
// tool's own; Extract/ where a folder could not be made in it or the run folder moved into it. The
// app folder, Extract/ made in it, a file of the run and a read-only file system keep the hint of
// where the app folder came from.
TEST(RunEndLines, AFolderOfTheOutputTheUserMayNotWriteIsNamedWithItsChmod) {
    RunSummary summary;
    summary.Status = 290;
    summary.ExtractFolder = "/a/Extract";
    const std::string wayOut =
        "redere6-cli: pass --app-folder DIR to keep Library/ and Extract/ in a folder you can write\n";
    const std::string outputFolder =
        "redere6-cli: cannot write the output folder /a/Extract/T: Permission denied\n"
        "redere6-cli: make it writable (chmod u+w /a/Extract/T)\n";
    const std::string extractFolder =
        "redere6-cli: cannot write the Extract folder /a/Extract: Permission denied\n"
        "redere6-cli: make it writable (chmod u+w /a/Extract)\n";
    struct Case {
        const char* Name;
        StoreFailure Failure;
        std::string Lines;
    };
    const Case cases[] = {
        {"the run folder not made in the output folder", SystemFailure("write", "/a/Extract/T", EACCES), outputFolder},
        {"the lock file not made", SystemFailure("create", "/a/Extract/T/.redere6-lock", EACCES), outputFolder},
        {"the output folder not made", SystemFailure("create", "/a/Extract/T", EACCES), extractFolder},
        {"the run folder not moved beside it", SystemFailure("write", "/a/Extract", EPERM),
         "redere6-cli: cannot write the Extract folder /a/Extract: Operation not permitted\n"
         "redere6-cli: make it writable (chmod u+w /a/Extract)\n"},
        {"a control byte and a space in its name", SystemFailure("write", "/a/Extract/T \x1B", EACCES),
         "redere6-cli: cannot write the output folder /a/Extract/T ?: Permission denied\n"
         "redere6-cli: make it writable (chmod u+w '/a/Extract/T ?')\n"},
        {"Extract/ not made in the app folder", SystemFailure("create", "/a/Extract", EACCES),
         "redere6-cli: cannot create /a/Extract: Permission denied\n" + wayOut},
        {"the app folder", SystemFailure("open", "/a", EACCES),
         "redere6-cli: cannot open /a: Permission denied\n" + wayOut},
        {"a file the run writes", SystemFailure("write", "/a/Extract/T/T.idc", EACCES),
         "redere6-cli: cannot write /a/Extract/T/T.idc: Permission denied\n" + wayOut},
        {"a read-only file system", SystemFailure("write", "/a/Extract/T", EROFS),
         "redere6-cli: cannot write /a/Extract/T: Read-only file system\n" + wayOut},
        {"another run's folder at the run folder's name", SystemFailure("create", "/a/Extract/.T.redere6-run", EEXIST),
         "redere6-cli: cannot create /a/Extract/.T.redere6-run: File exists\n"},
    };
    for (const Case& c : cases) {
        summary.OutputFailure = c.Failure;
        EXPECT_EQ(FileFailureLines(summary, AppFolderSource::ProgramFolder), c.Lines) << c.Name;
    }
}

// A stopped run says what it left in the output folder: the previous output where there was one,
// else that it wrote none, and that the folder holds what it held when it stopped before it looked;
// any other end says nothing of it.
TEST(RunEndLines, AStoppedRunSaysWhatItLeftInTheOutputFolder) {
    struct Case {
        const char* Name;
        int Status;
        std::optional<bool> HeldEarlierOutput;
        std::string Line;
    };
    const Case cases[] = {
        {"a rerun", 492, true, "redere6-cli: the previous output is kept as it was\n"},
        {"a first run", 492, false, "redere6-cli: no output was written\n"},
        {"a run stopped before its folder was claimed", 492, std::nullopt,
         "redere6-cli: no output was written; the output folder holds what it held\n"},
        {"a file error", 290, true, ""},
        {"Done", 0, false, ""},
    };
    for (const Case& c : cases) {
        RunSummary summary;
        summary.Status = c.Status;
        summary.HeldEarlierOutput = c.HeldEarlierOutput;
        EXPECT_EQ(StoppedRunLine(summary), c.Line) << c.Name;
    }
}

TEST(RunEndLines, AStopThatCameTooLateSaysTheRunEndedAsItWould) {
    RunSummary summary;
    EXPECT_EQ(LateStopLine(summary), "redere6-cli: the stop came too late: the output was already published\n");
    summary.Status = 283;
    EXPECT_EQ(LateStopLine(summary), "redere6-cli: the stop came too late: the run had already ended\n");
}

class CliRunEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        Save("sample.exe", MakeSampleTargetSpec());
    }
    void Save(const std::string& name, const TargetSpec& spec) {
        const auto bytes = BuildTarget(spec).bytes;
        WriteFile(temp.Path() + "/" + name, std::string(bytes.begin(), bytes.end()));
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string err = temp.Path() + "/stderr.txt";
};

TEST_F(CliRunEnd, DonePrintsOneLineOfWhatWasWrittenAndWhere) {
    const CliRun run = RunCli(temp.Path(), {"--app-folder", app, "sample.exe"}, err);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::string folder = app + "/Extract/sample/";
    // The folder's lock file, its owner record and its record of the files written are the tool's, no output.
    const std::size_t outputs = Snapshot(folder).size() - 3;
    EXPECT_EQ(run.Out,
              "Done: 2 forms, 1 module, 1 class; " + std::to_string(outputs) + " files written to " + folder + "\n");
    EXPECT_EQ(outputs, 10u) << "the report, the project, four form files, a module, a class, two pictures";
}

// A process allowed 20 descriptors (`ulimit -n 20`) runs to Done: the files it syncs together fit
// what is left of its limit.
TEST_F(CliRunEnd, ARunAllowedTwentyDescriptorsIsDone) {
    const std::string out = temp.Path() + "/stdout.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        const int in = ::open("/dev/null", O_RDONLY);
        const int written = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || in < 0 || written < 0 || errors < 0 || ::dup2(in, 0) < 0 ||
            ::dup2(written, 1) < 0 || ::dup2(errors, 2) < 0 || ::chdir(temp.Path().c_str()) != 0)
            ::_exit(126);
        limit.rlim_cur = 20;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
        ::execl(REDERE6_CLI_PATH, REDERE6_CLI_PATH, "--app-folder", app.c_str(), "sample.exe", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(err);
    EXPECT_TRUE(ReadFile(out).starts_with("Done: 2 forms, 1 module, 1 class; 10 files written to ")) << ReadFile(out);
}

// A file kept aside is named from the root, in the folder the Done line names, however the app
// folder was given.
TEST_F(CliRunEnd, AKeptEditNamesTheFolderTheDoneLineNames) {
    ASSERT_EQ(RunCli(temp.Path(), {"--app-folder=app", "sample.exe"}, err).Exit, 0);
    const std::string folder = fs::canonical(temp.Path()).string() + "/app/Extract/sample/";
    WriteFile(folder + "modMain.bas", ReadFile(folder + "modMain.bas") + "' fixed by hand\r\n");

    const CliRun run = RunCli(temp.Path(), {"--app-folder", "./app/", "sample.exe"}, err);
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Out, "Done: 2 forms, 1 module, 1 class; 10 files written to " + folder + "\n");
    EXPECT_NE(run.Err.find("\nredere6-cli: " + folder +
                           "modMain.bas was edited since it was written: it is kept as modMain.bas.edited\n"),
              std::string::npos)
        << run.Err;
}

// Standard output holds the Done line only: a numbered error goes to standard error.
TEST_F(CliRunEnd, ANumberedErrorPrintsItsNumberAndMessageOnStandardError) {
    WriteFile(temp.Path() + "/notes.exe", "plain text, no program");
    Save("vb5.exe", [] {
        TargetSpec spec = MakeSampleTargetSpec();
        spec.runtimeDllName = "MSVBVM50.DLL";
        return spec;
    }());
    const std::pair<const char*, const char*> cases[] = {
        {"notes.exe", "Error #201 Not an executable file.\n"},
        {"vb5.exe", "Error #206 Not proper VB interpreter.\n(REDERE6 will not analyze VB5 files)\n"},
        {"x64.exe",
         "Error #206 Not proper VB interpreter.\n(The program is built for 64-bit Windows: VB6 builds 32-bit programs "
         "only)\n"},
        {"control.ocx", "Error #204 Not a VB6 executable file.\n"},
        {"sample.bin",
         "Error #204 Not a VB6 executable file.\n(REDERE6 analyzes a program only when its name ends in "
         ".exe)\n"},
    };
    Save("sample.bin", MakeSampleTargetSpec());
    Save("x64.exe", [] {
        TargetSpec spec = MakeSampleTargetSpec();
        spec.sixtyFourBit = true;
        return spec;
    }());
    Save("control.ocx", [] {
        TargetSpec spec = MakeSampleTargetSpec();
        spec.entry = EntryKind::Dll;
        spec.exports = {"DllCanUnloadNow", "DllGetClassObject"};
        return spec;
    }());
    for (const auto& [target, expected] : cases) {
        const CliRun run = RunCli(temp.Path(), {"--app-folder", app, target}, err);
        EXPECT_EQ(run.Exit, 1) << target;
        EXPECT_EQ(run.Out, "") << target;
        EXPECT_EQ(run.Err, expected) << target;
    }

    // A copy cut in half says so under its error.
    const auto whole = BuildTarget(MakeSampleTargetSpec()).bytes;
    const std::size_t half = whole.size() / 2;
    WriteFile(temp.Path() + "/cut.exe", std::string(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(half)));
    const CliRun cut = RunCli(temp.Path(), {"--app-folder", app, "cut.exe"}, err);
    EXPECT_EQ(cut.Exit, 1);
    EXPECT_TRUE(cut.Err.ends_with("\n(The file is shorter than its headers say: " + std::to_string(half) + " of " +
                                  std::to_string(whole.size()) + " bytes; was it cut while copied or downloaded?)\n"))
        << cut.Err;
}

// A usage error is told in three lines, not the whole help.
TEST_F(CliRunEnd, AUsageErrorPrintsTheUsageLineAndWhereTheHelpIs) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus", "sample.exe"}, "unknown option --bogus"},
        {{}, "no target given"},
        {{"--composite", "9", "sample.exe"}, "--composite takes 0 to 4"},
        // Not taken for no value, which would write beside the installed program.
        {{"--app-folder", "", "sample.exe"}, "--app-folder needs a folder, not an empty value"},
        {{"--verbose", "--offsets", "sample.exe"},
         "--verbose cannot be used with --offsets: the listing at each object's end has no offsets"},
    };
    for (const auto& [args, error] : cases) {
        const CliRun run = RunCli(temp.Path(), args, err);
        EXPECT_EQ(run.Exit, 2) << error;
        EXPECT_EQ(run.Out, "") << error;
        EXPECT_EQ(run.Err, "redere6-cli: " + error +
                               "\nUsage: redere6-cli [options] [--] TARGET\n"
                               "Try 'redere6-cli --help' for more information.\n");
    }
    const CliRun help = RunCli(temp.Path(), {"--help"}, err);
    EXPECT_EQ(help.Exit, 0);
    EXPECT_EQ(help.Out, redere6::CliUsage());
}

// The refusal line and the way out where the app folder came from, as the command line prints them
// on standard error.
std::string RefusalLines(const std::string& failure, const std::string& wayOut) {
    return "redere6-cli: " + failure + "\nredere6-cli: " + wayOut + "\n";
}

// Places that refuse a folder whoever runs the program, root too: a file in the way, which another
// app folder would not mend, so no other folder is suggested. A file where Extract/ or the output
// folder goes is the user's, to be moved away; one on the app folder's way is told by the system's
// reason.
TEST_F(CliRunEnd, AFolderThatCannotBeMadeIsNamedWithTheSystemsReason) {
    const std::string plain = temp.Path() + "/plain";
    WriteFile(plain, "x");
    struct Case {
        const char* Name;
        std::string App;
        std::string Planted;  // a regular file
        std::string Failure;
    };
    const std::string moveAway = "\nredere6-cli: move it away, then run again";
    const Case cases[] = {
        {"a file where Extract/ should be", temp.Path() + "/a1", temp.Path() + "/a1/Extract",
         "cannot create " + temp.Path() + "/a1/Extract: a file stands in its place" + moveAway},
        {"a file where the output folder should be", temp.Path() + "/a2", temp.Path() + "/a2/Extract/sample",
         "cannot create " + temp.Path() + "/a2/Extract/sample: a file stands in its place" + moveAway},
        {"a file on the app folder's way", plain + "/app", "", "cannot create " + plain + ": Not a directory"},
    };
    for (const Case& c : cases) {
        if (!c.Planted.empty()) {
            fs::create_directories(fs::path(c.Planted).parent_path());
            WriteFile(c.Planted, "x");
        }
        const CliRun run = RunCli(temp.Path(), {"--app-folder", c.App, "sample.exe"}, err);
        EXPECT_EQ(run.Exit, 1) << c.Name;
        EXPECT_EQ(run.Out, "") << c.Name;
        const std::string refusal = "redere6-cli: " + c.Failure + "\n";
        EXPECT_TRUE(run.Err.ends_with(refusal + "Error #290 Unknown File Error\n")) << c.Name << ":\n" << run.Err;
        EXPECT_EQ(run.Err.find("redere6-cli:"), run.Err.find(refusal)) << c.Name << ": told once";
        EXPECT_EQ(run.Err.find("--app-folder"), std::string::npos) << c.Name;
    }
}

// One run of the command line: its arguments and the environment settings put before it.
struct CliCall {
    std::vector<std::string> Args;
    std::vector<std::string> Environment;
};

// Makes each call of the command line (`program`, the built one by default) as a user who may not
// write the folders it names: in a child that drops to "nobody" when the test runs as root.
// Nullopt, with the reason, where no child can.
std::optional<std::vector<CliRun>> RunUnprivileged(const std::string& folder, const std::vector<CliCall>& calls,
                                                   const std::string& errFile, std::string& why,
                                                   const std::string& program = REDERE6_CLI_PATH) {
    const auto run = [&](const CliCall& call) {
        return RunProgram(program, folder, call.Args, errFile, call.Environment);
    };
    const auto runAll = [&] {
        std::string report;
        for (const CliCall& call : calls) {
            const CliRun one = run(call);
            report += std::to_string(one.Exit) + "\n" + std::to_string(one.Out.size()) + "\n" + one.Out +
                      std::to_string(one.Err.size()) + "\n" + one.Err;
        }
        return report;
    };
    const std::optional<std::string> told = testsupport::TextAsAnotherUser(runAll, why);
    if (!told) return std::nullopt;
    const std::string& report = *told;
    std::vector<CliRun> runs;
    std::size_t at = 0;
    const auto number = [&] {
        const std::size_t end = report.find('\n', at);
        const std::string digits = report.substr(at, end - at);
        at = end + 1;
        return std::stoi(digits);
    };
    const auto text = [&] {
        const auto length = static_cast<std::size_t>(number());
        std::string taken = report.substr(at, length);
        at += length;
        return taken;
    };
    while (at < report.size()) {
        CliRun one;
        one.Exit = number();
        one.Out = text();
        one.Err = text();
        runs.push_back(one);
    }
    if (runs.size() != calls.size()) {
        why = "this system lets no child drop to user \"nobody\"";
        return std::nullopt;
    }
    if (runs.front().Exit == 126 || runs.front().Exit == 127) {
        why = "user \"nobody\" cannot run " + program;
        return std::nullopt;
    }
    return runs;
}

TEST_F(CliRunEnd, AUserWhoCannotWriteTheAppFolderIsToldWhereAndWhy) {
    // Every folder on the way may be read by anyone; the app folders by nobody but their owner.
    fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const std::string errs = temp.Path() + "/errs";
    fs::create_directory(errs);
    fs::permissions(errs, fs::perms::all);
    const std::string a = temp.Path() + "/a", b = temp.Path() + "/b", c = temp.Path() + "/c", d = temp.Path() + "/d";
    fs::create_directories(a);
    fs::create_directories(b + "/Extract");
    fs::create_directories(c + "/Extract/sample");
    WriteFile(c + "/Extract/sample/sample.txt", "an earlier run's report");
    fs::create_directories(d + "/Extract/sample");
    const std::vector<std::string> locked = {a, b + "/Extract", c + "/Extract/sample", d + "/Extract/sample"};
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                          fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    for (const std::string& folder : locked) fs::permissions(folder, readOnly);

    std::string why;
    std::vector<CliCall> calls;
    for (const std::string& folder : {a, b, c, d}) calls.push_back({{"--app-folder", folder, "sample.exe"}, {}});
    // The same folder named by the variable: its hint names the variable.
    calls.push_back({{"sample.exe"}, {"REDERE6_APP_FOLDER=" + a}});
    const auto runs = RunUnprivileged(temp.Path(), calls, errs + "/stderr.txt", why);
    for (const std::string& folder : locked) fs::permissions(folder, fs::perms::owner_all);
    if (!runs) GTEST_SKIP() << why;

    const std::string byOption = "--app-folder names a folder you cannot write: choose one you can write";
    // Run as root, the folders are root's and the runs another user's, who may not chmod them and
    // whose app folder (root's, in root's folder) they are not: another app folder, never a chown.
    const auto mend = [](const std::string& appFolder, const std::string& folder) {
        return ::geteuid() != 0 ? "make it writable (chmod u+w " + folder + ")"
                                : "it belongs to root, and the app folder " + appFolder +
                                      " is not yours: choose another app folder (pass another --app-folder DIR)";
    };
    const std::pair<std::string, std::string> failures[] = {
        {"cannot create " + a + "/Extract: Permission denied", byOption},
        {"cannot write the Extract folder " + b + "/Extract: Permission denied", mend(b, b + "/Extract")},
        {"cannot write the output folder " + c + "/Extract/sample: Permission denied", mend(c, c + "/Extract/sample")},
        {"cannot write the output folder " + d + "/Extract/sample: Permission denied", mend(d, d + "/Extract/sample")},
        {"cannot create " + a + "/Extract: Permission denied",
         "REDERE6_APP_FOLDER names a folder you cannot write: set it to one you can write, or pass --app-folder DIR"},
    };
    for (std::size_t i = 0; i < std::size(failures); ++i) {
        const auto& [failure, wayOut] = failures[i];
        const CliRun& run = (*runs)[i];
        EXPECT_EQ(run.Exit, 1) << failure;
        EXPECT_EQ(run.Out, "") << failure;
        EXPECT_TRUE(run.Err.ends_with(RefusalLines(failure, wayOut) + "Error #290 Unknown File Error\n"))
            << failure << ":\n"
            << run.Err;
    }
}

// The built command line put in a program folder of the test's own, which the user the runs are
// made as may not write (as an install for all users): nothing left in the build folder (an
// Extract/ of a run as root) changes what the runs meet. Empty, with the reason, where it cannot be.
std::string InstalledProgram(const std::string& folder, std::string& why) {
    std::error_code failed;
    fs::create_directory(folder, failed);
    const std::string program = folder + "/redere6-cli";
    // A hard link where the build folder lies on the same file system, else a copy: never a symbolic
    // link, which the program's own folder is told through.
    fs::create_hard_link(REDERE6_CLI_PATH, program, failed);
    if (failed) fs::copy_file(REDERE6_CLI_PATH, program, failed);
    if (failed) {
        why = "the command line cannot be put in " + folder + ": " + failed.message();
        return {};
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    return program;
}

// A user who may not write the program's folder (installed for all users) and names no other gets
// the data folder by the XDG rule, and is told so once, before the run's own lines; without a home,
// is told that instead, and that HOME or --app-folder chooses another app folder: never a chown of
// the install's Extract/ that a run as root left there.
TEST_F(CliRunEnd, AUserWhoCannotWriteTheProgramsFolderLandsInTheirDataFolderAndIsTold) {
    fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    std::string why;
    const std::string folder = temp.Path() + "/program", installed = temp.Path() + "/installed";
    const std::string program = InstalledProgram(folder, why);
    if (program.empty()) GTEST_SKIP() << why;
    // The same install after a run of root's there, which left Extract/ root's.
    const bool asRoot = ::geteuid() == 0;
    const std::string withExtract = asRoot ? InstalledProgram(installed, why) : std::string();
    if (asRoot && withExtract.empty()) GTEST_SKIP() << why;
    if (asRoot) {
        fs::permissions(installed, fs::perms::owner_all, fs::perm_options::add);
        const CliRun rootRun = RunProgram(withExtract, temp.Path(), {"sample.exe"}, err);
        ASSERT_EQ(rootRun.Exit, 0) << rootRun.Err;
        ASSERT_TRUE(fs::is_directory(installed + "/Extract"));
        fs::permissions(installed, fs::perms::owner_write, fs::perm_options::remove);
    }
    const std::string errs = temp.Path() + "/errs", home = temp.Path() + "/home", xdg = temp.Path() + "/xdg";
    for (const std::string& open : {errs, home, xdg}) {
        fs::create_directory(open);
        fs::permissions(open, fs::perms::all);
    }
    const std::vector<std::string> unset = {"-u", "REDERE6_APP_FOLDER", "-u", "XDG_DATA_HOME"};
    std::vector<std::string> byHome = unset, byXdg = unset;
    byHome.push_back("HOME=" + home);
    byXdg.push_back("HOME=" + home);
    byXdg.push_back("XDG_DATA_HOME=" + xdg);

    std::vector<std::string> homeless = unset;
    homeless.insert(homeless.end(), {"-u", "HOME"});

    const std::vector<CliCall> calls = {{{"sample.exe"}, byHome}, {{"sample.exe"}, byXdg}, {{"sample.exe"}, homeless}};
    const auto runs = RunUnprivileged(temp.Path(), calls, errs + "/stderr.txt", why, program);
    const auto afterRoot =
        asRoot ? RunUnprivileged(temp.Path(), {{{"sample.exe"}, homeless}}, errs + "/stderr.txt", why, withExtract)
               : std::optional<std::vector<CliRun>>(std::vector<CliRun>{});
    for (const std::string& made : {folder, installed})
        if (fs::exists(made)) fs::permissions(made, fs::perms::owner_all, fs::perm_options::add);
    if (!runs || !afterRoot) GTEST_SKIP() << why;

    // Without a home, the program's folder is kept, and the user is told why before the run fails.
    const auto toldWithoutHome = [](const CliRun& noHome, const std::string& programFolder, const std::string& failure,
                                    const std::string& remedy) {
        EXPECT_EQ(noHome.Exit, 1);
        EXPECT_TRUE(noHome.Err.starts_with(
            "redere6-cli: There is no data folder of yours to keep Library/ and Extract/ in, since HOME is not set "
            "and XDG_DATA_HOME is not set, and the program's folder " +
            programFolder + " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).\n"))
            << noHome.Err;
        EXPECT_TRUE(noHome.Err.ends_with("redere6-cli: " + failure + "\nredere6-cli: " + remedy +
                                         "\nError #290 Unknown File Error\n"))
            << noHome.Err;
        EXPECT_EQ(noHome.Err.find("chown"), std::string::npos) << noHome.Err;
    };
    const std::string another = "choose another app folder (set HOME, or pass --app-folder DIR)";
    toldWithoutHome((*runs)[2], folder, "cannot create " + folder + "/Extract: Permission denied", another);
    if (asRoot)
        toldWithoutHome(
            afterRoot->front(), installed,
            "Output folder refused for safety (its lock file is not this user's): " + installed + "/Extract/sample",
            "its lock file belongs to root, and the app folder " + installed + " is not yours: " + another);

    const std::string folders[] = {home + "/.local/share/redere6", xdg + "/redere6"};
    for (std::size_t i = 0; i < std::size(folders); ++i) {
        const CliRun& run = (*runs)[i];
        const std::string notice = "redere6-cli: Library/ and Extract/ are kept in " + folders[i] +
                                   ", since the program's folder " + folder +
                                   " cannot be written (--app-folder DIR or REDERE6_APP_FOLDER chooses another).\n";
        EXPECT_EQ(run.Exit, 0) << run.Err;
        EXPECT_TRUE(run.Err.starts_with(notice)) << run.Err;
        EXPECT_EQ(run.Err.find(notice, 1), std::string::npos) << "told once:\n" << run.Err;
        EXPECT_EQ(run.Out,
                  "Done: 2 forms, 1 module, 1 class; 10 files written to " + folders[i] + "/Extract/sample/\n");
        EXPECT_TRUE(fs::is_directory(folders[i] + "/Library")) << folders[i];
    }
}

// The option or the variable that names no folder is a usage error that says which it was, before
// anything is made; the option, given, is the one judged.
TEST_F(CliRunEnd, AnAppFolderThatIsNoFolderIsAUsageErrorNamingWhereItCameFrom) {
    const std::string file = temp.Path() + "/plain";
    WriteFile(file, "x");
    struct Case {
        std::vector<std::string> Args;
        std::vector<std::string> Environment;
        std::string Error;
    };
    const Case cases[] = {
        {{"--app-folder=" + file, "sample.exe"}, {}, "--app-folder names " + file + ", which is not a folder"},
        {{"sample.exe"},
         {"REDERE6_APP_FOLDER=" + file},
         "REDERE6_APP_FOLDER names " + file + ", which is not a folder"},
        {{"sample.exe"}, {"REDERE6_APP_FOLDER="}, "REDERE6_APP_FOLDER needs a folder, not an empty value"},
        {{"--app-folder=", "sample.exe"},
         {"REDERE6_APP_FOLDER=" + app},
         "--app-folder needs a folder, not an empty value"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(temp.Path(), c.Args, err, c.Environment);
        EXPECT_EQ(run.Exit, 2) << c.Error;
        EXPECT_EQ(run.Out, "") << c.Error;
        EXPECT_EQ(run.Err, UsageErrorLines(c.Error));
    }
    EXPECT_FALSE(fs::exists(app)) << "nothing made";

    // The variable's folder when no option is given; the option over a variable that is a file, a
    // relative one named from the root.
    const CliRun byVariable = RunCli(temp.Path(), {"sample.exe"}, err, {"REDERE6_APP_FOLDER=" + app});
    EXPECT_EQ(byVariable.Exit, 0) << byVariable.Err;
    EXPECT_EQ(byVariable.Err.find("kept in"), std::string::npos) << byVariable.Err;
    EXPECT_TRUE(byVariable.Out.ends_with(" written to " + app + "/Extract/sample/\n")) << byVariable.Out;
    const CliRun byOption =
        RunCli(temp.Path(), {"--app-folder=out", "--composite=4", "sample.exe"}, err, {"REDERE6_APP_FOLDER=" + file});
    EXPECT_EQ(byOption.Exit, 0) << byOption.Err;
    EXPECT_TRUE(byOption.Out.ends_with(" written to " + fs::canonical(temp.Path()).string() + "/out/Extract/sample/\n"))
        << byOption.Out;
}

}  // namespace
