// The command line with a real library program in its Library folder: the request it gets, the
// control data it reads, the lines and pictures of its results in the report and the form file,
// and what a hung program, a writable folder or a hostile program leave behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "platform/store/MemoryFileStore.h"
#include "shell/model/Session.h"
#include "sourcefiles/CompanionFiles.h"
#include "tests/CliRun.h"
#include "tests/CompanionEntries.h"
#include "tests/ExtractionRun.h"
#include "tests/PlantedEntries.h"
#include "tests/TextLines.h"
#include "tests/support/FormStream.h"
#include "tests/support/LibraryDouble.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace testsupport;
using namespace testplant;
using Lines = std::vector<std::string>;

// The class the library double is installed for; its program is this name plus ".qvk" in the
// Library folder, and every expected notice, file name and form line below is built from it.
const std::string kClass = "TabDlg.SSTab";
// The control data written into the target right after the class name; DataPosition searches for
// these bytes, and only the first kDoubleDataBytes of them are compared with what the double
// reports reading.
const std::vector<std::uint8_t> kData = {0x08, 0x00, 0x00, 0x00, 0xC1, 0xC2, 0xC3, 0xC4, 0x5A};

// A process counts as alive while its /proc entry exists, so this check needs procfs; a pid of
// zero or below, as for a run that started no grandchild, is never alive.
bool Alive(long pid) { return pid > 0 && fs::exists("/proc/" + std::to_string(pid)); }

// Each test gets a fresh temporary folder holding the app folder and its Library, a private
// TMPDIR, the double's log and the target; SetUp installs the double and writes a one-control
// target, and a test may rewrite the target before its first Run.
class LibraryCli : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path would make every derived path relative to the working directory, so the
        // test stops here.
        ASSERT_FALSE(temp.Path().empty());
        app = temp.Path() + "/app";
        library = app + "/Library";
        tmp = temp.Path() + "/tmp";
        log = temp.Path() + "/double.log";
        target = temp.Path() + "/target.exe";
        // TMPDIR of every run points here, which lets tests assert it ends empty or loosen its
        // permissions.
        fs::create_directories(tmp);
        ASSERT_FALSE(InstallLibraryDouble(library, kClass).empty());
        // The default control is named tabMain, the only name Block looks for.
        WriteTargetWith({"tabMain"});
    }

    // The target: its main form holds a control of the class for each name.
    void WriteTargetWith(const Lines& names) {
        // Starting from the sample spec and replacing only the first GUI form's stream keeps the
        // rest of the target as the sample builds it.
        TargetSpec spec = MakeSampleTargetSpec();
        std::vector<ControlSpec> controls;
        for (const std::string& name : names)
            controls.push_back(
                {.name = name, .kind = controlkind::External, .externalClass = kClass, .externalData = kData});
        // The form keeps just a Text property and the controls, in the order of `names`.
        spec.guiForms[0].stream = FormStreamSpec{.properties = {prop::Text(1, "Main")}, .controls = controls};
        // `built` keeps the bytes for DataPosition and for the Session test, which extracts them
        // without reading the file.
        built = BuildTarget(spec);
        WriteFile(target, std::string(built.bytes.begin(), built.bytes.end()));
    }

    // How often the command line's standard error and the report tell `notice`.
    std::pair<std::size_t, std::size_t> TimesTold(const CliRun& run, const std::string& notice) const {
        // Matching with the newline before the prefix means a notice only counts where it starts a
        // line of standard error, not as the first bytes of Err.
        const std::string line = "\nredere6-cli: " + notice + "\n";
        std::size_t onError = 0;
        // Each search restarts one byte past the last match, so every occurrence is counted; two
        // notice lines give 2.
        for (std::size_t at = run.Err.find(line); at != std::string::npos; at = run.Err.find(line, at + 1)) ++onError;
        const Lines report = TextLines(Output("target.txt"));
        // In the report the notice must be a whole line of its own, without the command line's
        // prefix.
        return {onError, static_cast<std::size_t>(std::count(report.begin(), report.end(), notice))};
    }

    // The command line becomes "--app-folder app [options] target"; for example Run(kHang,
    // {"--library-deadline", "2"}) passes --app-folder, app, --library-deadline, 2, target. The
    // environment gives the double its mode, its log path and the victim path, which is set even
    // when empty.
    CliRun Run(const std::string& mode, std::vector<std::string> options = {}, const std::string& victim = {}) {
        options.insert(options.begin(), {"--app-folder", app});
        options.push_back(target);
        // Standard error is written to stderr.txt in the temporary folder, the same file the
        // descriptor test reuses.
        return RunCli(temp.Path(), options, temp.Path() + "/stderr.txt",
                      {"TMPDIR=" + tmp, std::string(kDoubleModeVariable) + "=" + mode,
                       std::string(kDoubleLogVariable) + "=" + log, std::string(kDoubleVictimVariable) + "=" + victim});
    }

    // The 1-based position of the control data behind the class name.
    std::uint64_t DataPosition() const {
        // The needle is the class name, a zero byte, then the data, so a match can only be the
        // data stored behind this class name.
        std::vector<std::uint8_t> needle(kClass.begin(), kClass.end());
        needle.push_back(0);
        needle.insert(needle.end(), kData.begin(), kData.end());
        const auto at = std::search(built.bytes.begin(), built.bytes.end(), needle.begin(), needle.end());
        // Skipping the name and its zero byte adds size + 1, and one more makes the position
        // 1-based; with the 12-character name found at index 100 the data starts at index 113 and
        // the result is 114.
        return static_cast<std::uint64_t>(at - built.bytes.begin()) + kClass.size() + 2;
    }

    // Every output file is looked up under Extract/target, the folder named after the target file.
    std::string Output(const std::string& name) const { return ReadFile(app + "/Extract/target/" + name); }

    // The form file's lines from the control's Begin line to its End line.
    Lines Block() const {
        const Lines lines = TextLines(Output("frmMain.frm"));
        // Four spaces of indent select the control's Begin line directly in the form; without it
        // the block is empty, which fails any expected block.
        const auto from = std::find(lines.begin(), lines.end(), "    Begin " + kClass + " tabMain");
        if (from == lines.end()) return {};
        // The first "    End" after Begin closes the block, and the +1 keeps that End line in it.
        return {from, std::find(from, lines.end(), "    End") + 1};
    }

    // Nothing of the exchange is left: no exchange folder, nothing new in the Library folder,
    // no process of the program.
    void ExpectNothingLeft(const std::vector<DoubleRun>& runs) const {
        EXPECT_TRUE(fs::is_empty(tmp)) << "an exchange folder was left";
        Lines listed;
        // Only file names are compared, so the Library folder must hold exactly the installed
        // program and nothing the run added.
        for (const auto& entry : fs::directory_iterator(library)) listed.push_back(entry.path().filename());
        EXPECT_EQ(listed, Lines{kClass + ".qvk"});
        // Grandchild is checked as well as Pid; Alive rejects pids of zero or below, so runs
        // without a grandchild pass.
        for (const DoubleRun& run : runs) {
            EXPECT_FALSE(Alive(run.Pid)) << "the program outlived its exchange";
            EXPECT_FALSE(Alive(run.Grandchild)) << "a grandchild outlived the exchange";
        }
    }

    TempFolder temp;
    std::string app, library, tmp, log, target;
    BuiltTarget built;
};

// The normal mode checks the whole path: the request the double got, the bytes it read, how it was
// started, and where its result lands.
TEST_F(LibraryCli, TheProgramReadsTheControlDataAndItsResultsStandInTheReportAndTheFormFile) {
    const CliRun run = Run(doublemode::kNormal);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    // The request names the target as TARGET in the double's working directory plus the data
    // position; false matches a run without --offsets, while the next test passes --offsets and
    // expects true.
    EXPECT_EQ(runs[0].Request, LibraryRequest(runs[0].Cwd + "/TARGET", DataPosition(), false));
    // The hex of the bytes the double read is the value expected both in the report and as the
    // form's ControlData.
    const std::string hex = DoubleDataHex(std::string(kData.begin(), kData.begin() + kDoubleDataBytes));
    EXPECT_EQ(runs[0].DataHex, hex) << "the bytes at the position are the control's data";
    EXPECT_TRUE(runs[0].EndSeen);
    // The program is started by its full path in the Library folder, not through a search path.
    EXPECT_EQ(runs[0].Argv0, library + "/" + kClass + ".qvk");

    const Lines report = TextLines(Output("target.txt"));
    const auto libraryLine = std::find(report.begin(), report.end(), "Library: " + kClass);
    ASSERT_NE(libraryLine, report.end());
    // The two lines right after the Library line carry the data and its position, in that order.
    EXPECT_EQ(Lines(libraryLine + 1, libraryLine + 3),
              (Lines{"ControlData: " + hex, "Position: " + std::to_string(DataPosition())}));
    // The block holds only the data and the _Version line between Begin and End.
    EXPECT_EQ(Block(), (Lines{"    Begin " + kClass + " tabMain", "        ControlData     =   \"" + hex + "\"",
                              "        _Version        =   393216", "    End"}));
    ExpectNothingLeft(runs);
}

TEST_F(LibraryCli, PicturesOfTheResultsAreWrittenAndNamedOnTheirOwnLines) {
    const CliRun run = Run(doublemode::kTwoPictures, {"--offsets"});
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    // With --offsets the request's last field becomes true.
    EXPECT_EQ(runs[0].Request, LibraryRequest(runs[0].Cwd + "/TARGET", DataPosition(), true));

    const std::vector<std::uint8_t> bitmap = TinyBitmap(), gif = TinyGif();
    // Each picture file is named after form, control, property with index -1, and an extension
    // that follows the picture's kind.
    EXPECT_EQ(Output("frmMain_tabMain[Picture(-1)].bmp"), std::string(bitmap.begin(), bitmap.end()));
    EXPECT_EQ(Output("frmMain_tabMain[MouseIcon(-1)].gif"), std::string(gif.begin(), gif.end()));
    // Each picture line names the picture's entry of the form's companion file, at the entry's start.
    const std::string frx = Output("frmMain.frx");
    const Lines block = Block();
    // Each case pairs the start of a picture line with the bytes that picture's entry must hold.
    const struct {
        std::string Start;
        std::vector<std::uint8_t> Picture;
    } pictures[] = {{"        Picture         =   \"frmMain.frx\":", bitmap},
                    {"        MouseIcon       =   \"frmMain.frx\":", gif}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.Start);
        const auto line = std::find_if(block.begin(), block.end(),
                                       [&](const std::string& l) { return l.starts_with(picture.Start); });
        ASSERT_NE(line, block.end());
        // EntryOf reads the entry offset written after the colon; a line it cannot parse fails the
        // test here.
        const auto entry = EntryOf(*line);
        ASSERT_TRUE(entry);
        const std::vector<std::uint8_t> expected = redere6::CompanionPictureEntry(picture.Picture);
        // The entry at that offset must match CompanionPictureEntry of the picture byte for byte.
        EXPECT_EQ(frx.substr(entry->Offset, expected.size()), std::string(expected.begin(), expected.end()));
    }
    // The form's icon (None), then the two pictures: nothing else is kept.
    EXPECT_EQ(frx.size(), 12 + 2 * 12 + bitmap.size() + gif.size());
    const Lines report = TextLines(Output("target.txt"));
    EXPECT_NE(std::find(report.begin(), report.end(), "Picture: (BITMAP)"), report.end());
    EXPECT_NE(std::find(report.begin(), report.end(), "MouseIcon: (GIF)"), report.end());
    ExpectNothingLeft(runs);
}

// The flood double names the same picture on many lines; it is stored once, yet lines for it are
// capped at 256.
TEST_F(LibraryCli, AProgramNamingOnePictureOnEveryLineWritesItOnce) {
    const CliRun run = Run(doublemode::kFlood);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    Lines pictures;
    for (const auto& entry : fs::directory_iterator(app + "/Extract/target"))
        if (entry.path().filename().string().find("_tabMain[") != std::string::npos)
            pictures.push_back(entry.path().filename());
    EXPECT_EQ(pictures, Lines{"frmMain_tabMain[Picture(-1)].bmp"});
    const auto none = redere6::EmptyPictureEntry();
    const std::vector<std::uint8_t> entry = redere6::CompanionPictureEntry(TinyBitmap());
    // The companion file is exactly the empty icon entry followed by one picture entry, so the
    // repeats share one entry.
    EXPECT_EQ(Output("frmMain.frx"), std::string(none.begin(), none.end()) + std::string(entry.begin(), entry.end()))
        << "the form's icon (None) and the one picture";
    const Lines report = TextLines(Output("target.txt"));
    EXPECT_EQ(std::count(report.begin(), report.end(), "Picture: (BITMAP)"), 256);
    EXPECT_EQ(
        std::count(report.begin(), report.end(), "Library pictures left out: a result names more than 256 pictures"),
        1);
    const Lines block = Block();
    // Begin, End, ControlData and _Version make the four fixed lines; each of the 256 picture
    // lines points at 000C, the entry right after the 12-byte empty icon.
    EXPECT_EQ(block.size(), 2u + 2u + 256u) << "the two normal lines and one line per picture";
    EXPECT_EQ(std::count(block.begin(), block.end(), "        Picture         =   \"frmMain.frx\":000C"), 256);
    ExpectNothingLeft(ReadDoubleLog(log));
}

TEST_F(LibraryCli, AProgramThatFailsIsToldOnStandardErrorAndInTheReport) {
    const CliRun run = Run(doublemode::kExitEarly);
    // A failing program does not fail the run; the exit code stays 0.
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::string told = "Library program ended without an answer: " + kClass + ".qvk";
    const std::string line = "redere6-cli: " + told + "\n";
    const std::size_t at = run.Err.find(line);
    EXPECT_NE(at, std::string::npos) << run.Err;
    // Searching again from one past the first match finds nothing, so the notice stands once on
    // standard error.
    EXPECT_EQ(run.Err.find(line, at + 1), std::string::npos) << "told once";
    const Lines report = TextLines(Output("target.txt"));
    EXPECT_EQ(std::count(report.begin(), report.end(), told), 1);
}

// While the program is waited for, the progress says whom for and how long (in a log, once, as the
// wait begins); at the deadline the notice says how to allow longer.
TEST_F(LibraryCli, AHungProgramIsShownWaitedForAndEndedAtTheDeadlineAndTheRunGoesOn) {
    // The time is taken around the whole run, process start and ending included.
    const auto start = std::chrono::steady_clock::now();
    const CliRun run = Run(doublemode::kHang, {"--library-deadline", "2"});
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    // The deadline, the two graces of the ending and room for a loaded machine.
    EXPECT_LT(took, std::chrono::seconds(2 + 2 + 20));
    const std::string waiting = "\nWaiting for " + kClass + ".qvk (tabMain): 1 of 2 s\n";
    EXPECT_NE(run.Err.find(waiting), std::string::npos) << run.Err;
    // The first and last matches are at the same place only when the waiting line appears once.
    EXPECT_EQ(run.Err.find(waiting), run.Err.rfind(waiting)) << "a log tells a wait once";
    const std::string told =
        "Library program gave no answer in time and was ended (--library-deadline SECONDS "
        "allows longer): " +
        kClass + ".qvk";
    EXPECT_NE(run.Err.find("\nredere6-cli: " + told + "\n"), std::string::npos) << run.Err;
    // The waiting line must come before the time-out notice.
    EXPECT_LT(run.Err.find(waiting), run.Err.find(told));
    // A program ended at the deadline leaves the control's block bare, with no data lines.
    EXPECT_EQ(Block(), (Lines{"    Begin " + kClass + " tabMain", "    End"}));
    ExpectNothingLeft(ReadDoubleLog(log));
}

// Three controls of a class whose program never answers, with a deadline of 2 s: the program is
// started and waited for once, the time-out said once, and the other two controls are not waited for.
TEST_F(LibraryCli, AProgramThatNeverAnswersIsWaitedForOnceForAllTheControlsOfItsClass) {
    // The target is rewritten before the run, so all three controls carry the same class and data.
    WriteTargetWith({"tabOne", "tabTwo", "tabThree"});
    const CliRun run = Run(doublemode::kHang, {"--library-deadline", "2"});
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    // One log entry means the program was started once for all three controls.
    EXPECT_EQ(ReadDoubleLog(log).size(), 1u) << "the program was started again";
    EXPECT_NE(run.Err.find("Waiting for " + kClass + ".qvk (tabOne)"), std::string::npos) << run.Err;
    // Only the first control appears in a waiting line; the others are not waited for.
    EXPECT_EQ(run.Err.find("(tabTwo)"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("(tabThree)"), std::string::npos) << run.Err;
    const std::string told =
        "Library program gave no answer in time and was ended (--library-deadline SECONDS allows longer): " + kClass +
        ".qvk";
    // The time-out notice is told once on standard error and once in the report, not once per
    // control.
    EXPECT_EQ(TimesTold(run, told), std::make_pair(std::size_t{1}, std::size_t{1})) << run.Err;
    ExpectNothingLeft(ReadDoubleLog(log));
}

// What keeps a program from starting, in the same words on standard error and in the report, each
// with what the user can run where that helps.
TEST_F(LibraryCli, AProgramThatCannotStartIsToldWhyAndWhatToRun) {
    const std::string program = library + "/" + kClass + ".qvk";
    const std::string sstab = library + "/SSTab.qvk";
    // Each case has a name, a step that spoils the freshly installed program, and the lines
    // expected, in order.
    const struct {
        const char* name;
        std::function<void()> prepare;
        Lines told;
    } cases[] = {
        {"its interpreter is not there",
         [&] { WriteFile(program, "#!/usr/bin/pythn3\n"); },
         {"Library program could not be started (its first line names /usr/bin/pythn3, which is not there): " + kClass +
          ".qvk"}},
        {"a script of CR LF line ends",
         [&] { WriteFile(program, "#!/bin/sh\r\nexit 0\r\n"); },
         {"Library program could not be started (its first line names /bin/sh followed by a carriage return, "
          "which is not there): " +
              kClass + ".qvk",
          "give it LF line ends (sed -i 's/\\r$//' " + program + ")"}},
        {"mode 644",
         [&] { ASSERT_EQ(::chmod(program.c_str(), 0644), 0); },
         {"Library program could not be started (Permission denied): " + kClass + ".qvk",
          "make it executable (chmod u+x " + program + ")"}},
        {"named by its class alone",
         [&] { fs::rename(program, sstab); },
         {"Library program not run (named by its class alone): SSTab.qvk",
          "name it " + kClass + ".qvk (mv " + sstab + " " + program + ")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both names are removed before each install, so a rename from the last case does not
        // carry over.
        fs::remove(sstab);
        fs::remove(program);
        ASSERT_FALSE(InstallLibraryDouble(library, kClass).empty());
        c.prepare();
        const CliRun run = Run(doublemode::kNormal);
        ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
        // An empty log shows the double never ran, whatever spoiled it.
        EXPECT_TRUE(ReadDoubleLog(log).empty()) << "the program ran";
        std::string lines;
        for (const std::string& line : c.told) lines += "redere6-cli: " + line + "\n";
        // The expected lines, each with the prefix, must stand back to back in the given order.
        EXPECT_NE(run.Err.find(lines), std::string::npos) << "in this order: " << run.Err;
        for (const std::string& line : c.told)
            EXPECT_EQ(TimesTold(run, line), std::make_pair(std::size_t{1}, std::size_t{1})) << line;
    }
}

TEST_F(LibraryCli, AProgramThatLeavesAGrandchildLeavesNoProcess) {
    const CliRun run = Run(doublemode::kGrandchild);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    // A grandchild pid above zero shows the double did start one, so ExpectNothingLeft's check on
    // it means something.
    EXPECT_GT(runs[0].Grandchild, 0);
    ExpectNothingLeft(runs);
}

TEST_F(LibraryCli, AProgramAimingOutsideItsFolderNeitherReadsNorHarmsTheVictim) {
    const std::string victimFolder = temp.Path() + "/victims";
    fs::create_directories(victimFolder);
    const std::string victim = victimFolder + "/" + kDoubleVictimName;
    // Known content is placed in a file outside the Library and Extract folders, so a leak can be
    // found by searching for it.
    const std::string secret = "BM secret bytes of another file";
    WriteFile(victim, secret);
    const CliRun run = Run(doublemode::kTraversal, {}, victim);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    // The victim's bytes are unchanged after the run.
    EXPECT_EQ(ReadFile(victim), secret);
    for (const auto& entry : fs::recursive_directory_iterator(app + "/Extract")) {
        if (!entry.is_regular_file()) continue;
        // No extracted file of any depth holds the victim's content.
        EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos) << entry.path();
    }
    const Lines block = Block();
    // Lines naming an extracted picture file start with the form's name and an underscore; none
    // may appear.
    EXPECT_EQ(std::count_if(block.begin(), block.end(),
                            [](const std::string& line) { return line.find("= \"frmMain_") != std::string::npos; }),
              0)
        << "no picture line names a file taken from outside";
    ExpectNothingLeft(ReadDoubleLog(log));
}

// Another user could rename an exchange folder in an open temporary folder and put one of theirs
// at its path: the run works in a private folder of its own instead, and says so once.
TEST_F(LibraryCli, AnOpenTemporaryFolderIsNotUsedAndTheRunSaysWhereItWorks) {
    // Permissions of 0777 let group and others write the temporary folder, which the run must
    // refuse.
    fs::permissions(tmp, fs::perms::all);
    const CliRun run = Run(doublemode::kNormal);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::string privateFolder = app + "/Extract/.redere6-exchange";
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    // rfind at position 0 tests that the double's working directory starts with the private
    // folder's prefix.
    EXPECT_EQ(runs[0].Cwd.rfind(privateFolder + "/redere6-library-", 0), 0u) << runs[0].Cwd;
    const std::string told = "Temporary folder refused (writable by group or others): " + tmp +
                             "; library programs work in " + privateFolder + " instead";
    EXPECT_NE(run.Err.find("redere6-cli: " + told + "\n"), std::string::npos) << run.Err;
    // Equal first and last matches mean one notice.
    EXPECT_EQ(run.Err.find(told), run.Err.rfind(told)) << "one notice";
    const Lines report = TextLines(Output("target.txt"));
    EXPECT_EQ(std::count(report.begin(), report.end(), told), 1);
    const std::string hex = DoubleDataHex(std::string(kData.begin(), kData.begin() + kDoubleDataBytes));
    // The run still works in full in the private folder: the block holds the same data lines as in
    // a normal run.
    EXPECT_EQ(Block(), (Lines{"    Begin " + kClass + " tabMain", "        ControlData     =   \"" + hex + "\"",
                              "        _Version        =   393216", "    End"}));
    // The private folder stays, but the exchange folder inside it is gone.
    EXPECT_TRUE(fs::is_empty(privateFolder)) << "an exchange folder was left";
    ExpectNothingLeft(runs);
}

TEST_F(LibraryCli, AFolderWritableByOthersIsRefusedWithOneNoticeAndItsRemedy) {
    // Permissions of 0777 make the Library folder writable by group and others.
    fs::permissions(library, fs::perms::all);
    const CliRun run = Run(doublemode::kNormal);
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    EXPECT_TRUE(ReadDoubleLog(log).empty()) << "no program of a refused folder is started";
    const std::string notice = "redere6-cli: Library folder refused (writable by group or others): " + library;
    EXPECT_NE(run.Err.find(notice), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find(notice), run.Err.rfind(notice)) << "one notice";
    // The remedy line must follow the refusal directly.
    EXPECT_NE(run.Err.find(notice + "\nredere6-cli: make it writable by you alone (chmod go-w " + library + ")\n"),
              std::string::npos)
        << "the remedy follows: " << run.Err;
    // With the folder refused, the control's block stays bare.
    EXPECT_EQ(Block(), (Lines{"    Begin " + kClass + " tabMain", "    End"}));
}

// The window tells the refusal and its remedy in Object Details, in the command line's words.
TEST_F(LibraryCli, TheWindowTellsTheRefusedFolderAndItsRemedyInTheSameWords) {
    // The same refused folder is run through the Session model, with an in-memory file store and a
    // silent beeper, and the built bytes are extracted directly.
    fs::permissions(library, fs::perms::all);
    redere6::MemoryFileStore files;
    redere6::SilentBeeper beeper;
    redere6::Session session(files, beeper);
    session.StartUp(app);
    testrun::HookedObserver observer;
    ASSERT_EQ(session.ExtractBytes(built.bytes, "target.exe", observer), 0);
    const Lines& details = session.Window().ObjectDetails.Lines();
    const Lines told = {"Library folder refused (writable by group or others): " + library,
                        "make it writable by you alone (chmod go-w " + library + ")"};
    // std::search finds the refusal and the remedy as adjacent lines of Object Details.
    EXPECT_NE(std::search(details.begin(), details.end(), told.begin(), told.end()), details.end())
        << "the two lines, one after the other";
}

// Under `ulimit -n 16` the exchange cannot be set up: the run ends with the file error, says what
// failed and why, and keeps the output of the run before, the program's lines included.
TEST_F(LibraryCli, SixteenDescriptorsEndTheRunWithTheFileErrorAndKeepThePreviousOutput) {
#if defined(__SANITIZE_ADDRESS__)
    // The limit of 16 descriptors leaves too few for the sanitizer's own checks, so the test is
    // skipped there.
    GTEST_SKIP() << "the sanitizers' own checks in the command line need descriptors the limit leaves none of";
#endif
    // A normal first run fills Extract; its snapshot is what the failing run must leave unchanged.
    ASSERT_EQ(Run(doublemode::kNormal).Exit, 0);
    const auto previous = Snapshot(app + "/Extract");
    ASSERT_NE(Output("frmMain.frm").find("ControlData"), std::string::npos);
    // With the log removed, any new entry shows that the program ran in the limited run.
    fs::remove(log);

    const std::string err = temp.Path() + "/stderr.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // getrlimit keeps the current hard limit; only the soft limit is lowered below.
        rlimit limit{};
        const int in = ::open("/dev/null", O_RDWR);
        const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Standard input and output go to /dev/null and standard error to the file; any failed
        // setup step ends the child with 126, which differs from the expected exit 1.
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || in < 0 || errors < 0 || ::dup2(in, 0) < 0 || ::dup2(in, 1) < 0 ||
            ::dup2(errors, 2) < 0 || ::setenv("TMPDIR", tmp.c_str(), 1) != 0 ||
            ::setenv(kDoubleModeVariable, doublemode::kNormal, 1) != 0 ||
            ::setenv(kDoubleLogVariable, log.c_str(), 1) != 0)
            ::_exit(126);
        // Only the three standard descriptors count against the limit, whatever the test inherited.
        if (::close_range(3, ~0U, 0) != 0) ::_exit(126);
        // Only rlim_cur changes, so the hard limit stays as it was.
        limit.rlim_cur = 16;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
        ::execl(REDERE6_CLI_PATH, REDERE6_CLI_PATH, "--app-folder", app.c_str(), target.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exiting on a signal fails the test before the exit code is read.
    ASSERT_TRUE(WIFEXITED(status));
    const std::string told = ReadFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 1) << told;
    EXPECT_NE(told.find("\nError #290 Unknown File Error\n"), std::string::npos) << told;
    // Which step meets the limit first depends on the descriptors the run holds there.
    const std::string why = ": Too many open files\n";
    // The first "cannot" line is cut up to and including its newline.
    const std::size_t line = told.find("redere6-cli: cannot ");
    ASSERT_NE(line, std::string::npos) << told;
    const std::string failure = told.substr(line, told.find('\n', line) + 1 - line);
    EXPECT_TRUE(failure.ends_with(why)) << failure;
    // The failing step must name a library step; "librar" matches both library and libraries.
    EXPECT_NE(failure.find("librar"), std::string::npos) << failure;
    // No Library program notice may appear in place of the failure.
    EXPECT_EQ(told.find("Library program"), std::string::npos) << "a notice stood in for the failure: " << told;
    EXPECT_TRUE(ReadDoubleLog(log).empty()) << "the program ran";
    // The previous run's output, including the program's lines, is left untouched.
    EXPECT_EQ(Snapshot(app + "/Extract"), previous) << told;
    EXPECT_TRUE(fs::is_empty(tmp)) << "an exchange folder was left";
}

}  // namespace
