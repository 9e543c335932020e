// The target handed to a library program: whatever bytes its path holds (0xFF, "#", "@", "%"),
// a program that reads the request as docs/library-programs.md says opens the target and no
// other file; and what it reads are the bytes the run analyses, from one read-only copy the run
// writes, whatever becomes of the file on disk or of a copy a program changed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/PosixLibraryPrograms.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/TextLines.h"
#include "tests/support/FormStream.h"
#include "tests/support/LibraryDouble.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testsupport;
using namespace testplant;
using namespace std::chrono_literals;

// Read up to its first 0xFF after "#", digits, "@" and a flag, a request naming this path would
// end inside it and name the decoy beside it, at position 9.
const std::string kTargetName =
    "t%a#9@N\xFF"
    "b #x@Y%.exe";
// The start of kTargetName up to its "#". SetUp creates it beside the target, filled with 4096 'D'
// bytes. An exchange that opened it would log D data instead of the run's bytes, so the data
// checks fail if a program cuts the target's path short.
const std::string kDecoyName = "t%a";

// Fixture for the four tests. It builds a fresh temporary tree holding an application folder whose
// Library folder has the double program for kClass, a temp root for the run's copies, the log the
// double writes, and the odd folder that holds the target.
class LibraryTargetPath : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty temp path, every path built below would land at the root of the file
        // system, so setup stops here instead.
        ASSERT_FALSE(temp.Path().empty());
        app = temp.Path() + "/app";
        library = app + "/Library";
        tempRoot = temp.Path() + "/tmp";
        log = temp.Path() + "/double.log";
        // A folder name with a space, "%1" and "@", so the target's full path carries such
        // characters in its folder part as well as in its file name.
        folder = temp.Path() + "/odd %1 @home";
        target = folder + "/" + kTargetName;
        fs::create_directories(app);
        // The application folder must not be writable by group or others, whatever the umask left.
        // LibraryTrust shows that under such a folder the Library folder is refused and no program
        // is found.
        ASSERT_EQ(::chmod(app.c_str(), 0755), 0);
        fs::create_directories(tempRoot);
        fs::create_directories(folder);
        // Installs the double as the program for kClass. An empty result stops the test before any
        // exchange is tried.
        ASSERT_FALSE(InstallLibraryDouble(library, kClass).empty());
        WriteFile(folder + "/" + kDecoyName, std::string(4096, 'D'));
    }

    // The class whose program the exchanges look up as kClass + ".qvk", and which the whole runs
    // give their external controls.
    const std::string kClass = "TabDlg.SSTab";
    TempFolder temp;
    std::string app, library, tempRoot, log, folder, target;
};

TEST_F(LibraryTargetPath, EveryExchangeOfARunReadsOneReadOnlyCopyOfTheRunsBytes) {
    std::vector<std::uint8_t> bytes;
    // Each byte equals its index (bytes[i] == i), so the data an exchange logs shows exactly which
    // offset it was read from.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    LibrarySettings settings;
    settings.Folder = library;
    settings.TempRoot = tempRoot;
    auto programs = OpenLibraryFolder(settings);
    const std::optional<std::string> program = programs->Find(kClass + ".qvk");
    ASSERT_TRUE(program.has_value());

    std::vector<DoubleRun> runs;
    // Two exchanges through one programs object: first without offsets at position 17, then with
    // offsets at position 200. Both must see the same written copy.
    for (const bool offsets : {false, true}) {
        SCOPED_TRACE(offsets);
        // Cleared so the log holds this pass's run alone, which the size check expects.
        fs::remove(log);
        const unsigned long position = offsets ? 200 : 17;
        // The double's mode and log file for this pass, held while the exchange runs.
        const DoubleEnvironment environment(doublemode::kNormal, log);
        const ExchangeRequest request{
            *program, bytes,
            [position, offsets](const std::string& path) { return LibraryRequest(path, position, offsets); },
            std::string(kDoubleAnswer), std::string(kDoubleEnd)};
        ASSERT_EQ(programs->Exchange(
                      request, [] { return true; }, [](ExchangeFiles&) {}),
                  ExchangeOutcome::Read);
        const std::vector<DoubleRun> logged = ReadDoubleLog(log);
        ASSERT_EQ(logged.size(), 1u);
        // The double was handed a request naming TARGET in its own working folder, never the
        // target's path on disk or the decoy.
        EXPECT_EQ(logged[0].Request, LibraryRequest(logged[0].Cwd + "/TARGET", position, offsets));
        // Position is one-based. Position 17 reads from bytes[16], whose value is 16, and position
        // 200 reads from bytes[199]. Exactly kDoubleDataBytes bytes are compared.
        EXPECT_EQ(
            logged[0].DataHex,
            DoubleDataHex(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(position - 1),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(position - 1 + kDoubleDataBytes))));
        // A file of its own user alone, which no program may write, named again in each exchange.
        EXPECT_EQ(logged[0].TargetKind, "file");
        EXPECT_EQ(logged[0].TargetMode, 0400u);
        EXPECT_EQ(logged[0].TargetLinks, 2u) << "the run's copy and the exchange's name of it";
        runs.push_back(logged[0]);
    }
    EXPECT_EQ(runs[0].TargetInode, runs[1].TargetInode) << "written once for the run";
    // While the programs object lives, the run's copy stays under the temp root.
    EXPECT_FALSE(fs::is_empty(tempRoot));
    // Releasing the programs object is what removes the copy.
    programs.reset();
    EXPECT_TRUE(fs::is_empty(tempRoot)) << "the copy goes with the run's Library folder";
}

TEST_F(LibraryTargetPath, AProgramThatChangesItsCopyLeavesTheNextExchangeTheRunsBytes) {
    // Every byte is 0xA5, so anything a program writes over its copy can be told apart from what
    // the next exchange must read.
    const std::vector<std::uint8_t> bytes(64, 0xA5);
    LibrarySettings settings;
    settings.Folder = library;
    settings.TempRoot = tempRoot;
    const auto programs = OpenLibraryFolder(settings);
    const std::optional<std::string> program = programs->Find(kClass + ".qvk");
    ASSERT_TRUE(program.has_value());
    // Each exchange's program gives its target write rights and writes over it.
    const DoubleEnvironment environment(doublemode::kOverwriteVictim, log, "TARGET");
    const ExchangeRequest request{*program, bytes,
                                  [](const std::string& path) { return LibraryRequest(path, 1, false); },
                                  std::string(kDoubleAnswer), std::string(kDoubleEnd)};
    // The same request twice. The second exchange must not see what the first program wrote.
    for (int exchange = 0; exchange < 2; ++exchange)
        ASSERT_EQ(programs->Exchange(
                      request, [] { return true; }, [](ExchangeFiles&) {}),
                  ExchangeOutcome::Read);
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 2u);
    // Both runs must log the run's 0xA5 bytes and mode 0400, so the first program's overwrite left
    // neither its data nor its write rights to the second exchange.
    for (const DoubleRun& run : runs) {
        EXPECT_EQ(run.DataHex, DoubleDataHex(std::string(kDoubleDataBytes, '\xA5')));
        EXPECT_EQ(run.TargetMode, 0400u);
    }
}

TEST_F(LibraryTargetPath, AWholeRunShowsTheControlDataOfATargetAtAnOddPath) {
    // Nine bytes of control data. The double logs only the first kDoubleDataBytes of them, which
    // is what hex holds.
    const std::vector<std::uint8_t> data = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0x5A};
    TargetSpec spec = MakeSampleTargetSpec();
    spec.guiForms[0].stream = FormStreamSpec{
        .properties = {prop::Text(1, "Main")},
        .controls = {
            {.name = "tabMain", .kind = controlkind::External, .externalClass = kClass, .externalData = data}}};
    const BuiltTarget built = BuildTarget(spec);
    // The built target is written at the path whose name holds 0xFF, "#", "@" and "%", inside the
    // odd folder.
    WriteFile(target, std::string(built.bytes.begin(), built.bytes.end()));

    // A whole command-line run. TMPDIR points the run's copy into tempRoot, and the double gets
    // its mode and log through the environment.
    const CliRun run = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt",
                              {"TMPDIR=" + tempRoot, std::string(kDoubleModeVariable) + "=" + doublemode::kNormal,
                               std::string(kDoubleLogVariable) + "=" + log});
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    const std::string hex = DoubleDataHex(std::string(data.begin(), data.begin() + kDoubleDataBytes));
    EXPECT_EQ(runs[0].DataHex, hex) << "the bytes read are the control's data";
    std::vector<std::string> reports;
    // Every .txt report under the Extract folder. Exactly one is expected, and it must hold a
    // ControlData line with the same hex the double logged.
    for (const auto& entry : fs::recursive_directory_iterator(app + "/Extract"))
        if (entry.path().extension() == ".txt") reports.push_back(ReadFile(entry.path()));
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::string> lines = TextLines(reports[0]);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ControlData: " + hex), lines.end());
    // The run's copy is gone once the command has exited.
    EXPECT_TRUE(fs::is_empty(tempRoot));
}

// The target on disk overwritten by the first exchange's program: the second control's program
// still reads the bytes the run analyses.
TEST_F(LibraryTargetPath, ATargetOverwrittenDuringAnExchangeLeavesTheNextTheRunsBytes) {
    // Two controls of kClass whose data differ in their first eight bytes. Each run's logged data
    // therefore shows which control's bytes it read.
    const std::vector<std::uint8_t> first = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0x5A};
    const std::vector<std::uint8_t> second = {0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0x5A};
    TargetSpec spec = MakeSampleTargetSpec();
    spec.guiForms[0].stream = FormStreamSpec{
        .properties = {prop::Text(1, "Main")},
        .controls = {
            {.name = "tabFirst", .kind = controlkind::External, .externalClass = kClass, .externalData = first},
            {.name = "tabSecond", .kind = controlkind::External, .externalClass = kClass, .externalData = second}}};
    const BuiltTarget built = BuildTarget(spec);
    const std::string original(built.bytes.begin(), built.bytes.end());
    WriteFile(target, original);

    // The double overwrites the file the victim variable names, here the target on disk itself,
    // while the first exchange runs.
    const CliRun run =
        RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt",
               {"TMPDIR=" + tempRoot, std::string(kDoubleModeVariable) + "=" + doublemode::kOverwriteVictim,
                std::string(kDoubleLogVariable) + "=" + log, std::string(kDoubleVictimVariable) + "=" + target});
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    // Confirms the overwrite took place: the file on disk now holds only 0x5A bytes, at the
    // original size.
    ASSERT_EQ(ReadFile(target), std::string(original.size(), '\x5A')) << "the target on disk was overwritten";
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    // One logged run per control, in the order the form holds them.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].DataHex, DoubleDataHex(std::string(first.begin(), first.begin() + kDoubleDataBytes)));
    EXPECT_EQ(runs[1].DataHex, DoubleDataHex(std::string(second.begin(), second.begin() + kDoubleDataBytes)))
        << "the second program read the file on disk";
    // The copy the run wrote is removed by the end of the command.
    EXPECT_TRUE(fs::is_empty(tempRoot));
}

}  // namespace
