// The target handed to a library program: whatever bytes its path holds (0xFF, "#", "@", "%"),
// a program that reads the request as docs/library-programs.md says opens the target and no
// other file.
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
const std::string kDecoyName = "t%a";

class LibraryTargetPath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        app = temp.Path() + "/app";
        library = app + "/Library";
        tempRoot = temp.Path() + "/tmp";
        log = temp.Path() + "/double.log";
        folder = temp.Path() + "/odd %1 @home";
        target = folder + "/" + kTargetName;
        fs::create_directories(app);
        ASSERT_EQ(::chmod(app.c_str(), 0755), 0);
        fs::create_directories(tempRoot);
        fs::create_directories(folder);
        ASSERT_FALSE(InstallLibraryDouble(library, kClass).empty());
        WriteFile(folder + "/" + kDecoyName, std::string(4096, 'D'));
    }

    const std::string kClass = "TabDlg.SSTab";
    TempFolder temp;
    std::string app, library, tempRoot, log, folder, target;
};

TEST_F(LibraryTargetPath, TheProgramReadsTheTargetWhateverBytesItsPathHolds) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    WriteFile(target, bytes);
    LibrarySettings settings;
    settings.Folder = library;
    settings.TempRoot = tempRoot;
    const auto programs = OpenLibraryFolder(settings);
    const std::optional<std::string> program = programs->Find(kClass + ".qvk");
    ASSERT_TRUE(program.has_value());

    for (const bool offsets : {false, true}) {
        SCOPED_TRACE(offsets);
        fs::remove(log);
        const unsigned long position = offsets ? 200 : 17;
        const DoubleEnvironment environment(doublemode::kNormal, log);
        const ExchangeRequest request{
            *program, target,
            [position, offsets](const std::string& path) { return LibraryRequest(path, position, offsets); },
            std::string(kDoubleAnswer), std::string(kDoubleEnd)};
        const ExchangeOutcome outcome = programs->Exchange(
            request, [] { return true; }, [](ExchangeFiles&) {});
        ASSERT_EQ(outcome, ExchangeOutcome::Read);
        const std::vector<DoubleRun> runs = ReadDoubleLog(log);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Request, LibraryRequest(runs[0].Cwd + "/TARGET", position, offsets));
        EXPECT_EQ(runs[0].DataHex, DoubleDataHex(bytes.substr(position - 1, kDoubleDataBytes)));
    }
    EXPECT_TRUE(fs::is_empty(tempRoot)) << "the link goes with its exchange folder";
    EXPECT_EQ(ReadFile(target), bytes);
}

TEST_F(LibraryTargetPath, AWholeRunShowsTheControlDataOfATargetAtAnOddPath) {
    const std::vector<std::uint8_t> data = {0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0x5A};
    TargetSpec spec = MakeSampleTargetSpec();
    spec.guiForms[0].stream = FormStreamSpec{
        .properties = {prop::Text(1, "Main")},
        .controls = {
            {.name = "tabMain", .kind = controlkind::External, .externalClass = kClass, .externalData = data}}};
    const BuiltTarget built = BuildTarget(spec);
    WriteFile(target, std::string(built.bytes.begin(), built.bytes.end()));

    const CliRun run = RunCli(temp.Path(), {"--app-folder", app, target}, temp.Path() + "/stderr.txt",
                              {"TMPDIR=" + tempRoot, std::string(kDoubleModeVariable) + "=" + doublemode::kNormal,
                               std::string(kDoubleLogVariable) + "=" + log});
    ASSERT_EQ(run.Exit, 0) << run.Out << run.Err;
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    const std::string hex = DoubleDataHex(std::string(data.begin(), data.begin() + kDoubleDataBytes));
    EXPECT_EQ(runs[0].DataHex, hex) << "the bytes read are the control's data";
    std::vector<std::string> reports;
    for (const auto& entry : fs::recursive_directory_iterator(app + "/Extract"))
        if (entry.path().extension() == ".txt") reports.push_back(ReadFile(entry.path()));
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::string> lines = TextLines(reports[0]);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ControlData: " + hex), lines.end());
    EXPECT_TRUE(fs::is_empty(tempRoot));
}

}  // namespace
