// Whole runs into an output folder where links and FIFOs were planted: each run ends in Done
// or with the numbered file error 290, writes only inside its folder and never waits.
#include <gtest/gtest.h>

#include <memory>

#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/model/Session.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

using namespace redere6;
using namespace testplant;

struct PlantCase {
    const char* Name;
    int Status;  // the run's end: 0 Done, 290 refused
};

void PrintTo(const PlantCase& c, std::ostream* out) { *out << c.Name; }

class PlantedOutput : public ::testing::TestWithParam<PlantCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(outside);
        WriteFile(victim, "keep");
    }
    int Run() {
        DiskFileStore files;
        SilentBeeper beeper;
        RunObserver observer;
        Session session(files, beeper);
        session.StartUp(app);
        return session.ExtractBytes(testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes, "sample.exe",
                                    observer);
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string out = app + "/Extract/sample";
    const std::string outside = temp.Path() + "/outside";
    const std::string victim = outside + "/victim.txt";
};

TEST_P(PlantedOutput, EndsInDoneOrRefusesAndTouchesNothingOutside) {
    const std::string name = GetParam().Name;
    std::unique_ptr<FifoDrain> drain;
    if (name == "files planted in the output folder") {
        fs::create_directories(out);
        fs::create_symlink(victim, out + "/sample.txt");
        fs::create_symlink(victim, out + "/frmMain.frm");
        fs::create_symlink(outside + "/made.bas", out + "/modMain.bas");
        fs::create_hard_link(victim, out + "/sample.vbp");
        ::mkfifo((out + "/clsCounter.cls").c_str(), 0600);
        drain = std::make_unique<FifoDrain>(out + "/clsCounter.cls");
        ASSERT_TRUE(drain->Open());
    } else if (name == "the output folder a link") {
        fs::create_directories(app + "/Extract");
        fs::create_directory_symlink(outside, out);
    } else if (name == "the Extract folder a link") {
        fs::create_directories(app);
        fs::create_directory_symlink(outside, app + "/Extract");
    } else if (name == "the output folder a dangling link") {
        fs::create_directories(app + "/Extract");
        fs::create_directory_symlink(outside + "/made", out);
    }
    const auto before = Snapshot(outside);

    EXPECT_EQ(Run(), GetParam().Status);
    EXPECT_EQ(Snapshot(outside), before);
    EXPECT_EQ(ReadFile(victim), "keep");
    if (name != "files planted in the output folder") return;
    // Links and a FIFO at names the run writes refuse its publishing: each stands as it was. Once
    // the user removed them the run is Done; a second name of a file outside is a regular file,
    // and only its name is replaced.
    EXPECT_TRUE(fs::is_symlink(out + "/modMain.bas"));
    EXPECT_TRUE(fs::is_fifo(out + "/clsCounter.cls"));
    drain.reset();
    for (const char* planted : {"sample.txt", "frmMain.frm", "modMain.bas", "clsCounter.cls"})
        fs::remove(out + "/" + planted);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Snapshot(outside), before);
    EXPECT_EQ(ReadFile(victim), "keep");
    for (const char* file :
         {"sample.txt", "sample.vbp", "frmMain.frm", "frmAbout.frm", "modMain.bas", "clsCounter.cls"})
        EXPECT_TRUE(IsRegularFile(out + "/" + file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedOutput,
                         ::testing::Values(PlantCase{"files planted in the output folder", 290},
                                           PlantCase{"the output folder a link", 290},
                                           PlantCase{"the Extract folder a link", 290},
                                           PlantCase{"the output folder a dangling link", 290}),
                         [](const auto& instance) {
                             std::string name = instance.param.Name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
