// Programs of one file name at different paths share one output folder: a run that is to replace
// the output of another path says whose it is before it publishes (the notices both front ends
// tell, Object Details and the report), and the owner record keeps the path whose output the
// folder holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/store/DiskFileStore.h"
#include "platform/store/MemoryFileStore.h"
#include "platform/store/OutputRecords.h"
#include "target/model/RunError.h"
#include "tests/OutputFolderRuns.h"
#include "tests/OutputFolderTargets.h"
#include "tests/PublishCallDoubles.h"

namespace {

using namespace redere6;
using namespace testplant;

class SameNameTargets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        fs::create_directories(temp.Path() + "/v1");
        fs::create_directories(temp.Path() + "/v2");
        WriteFile(v1, std::string(SampleTarget().begin(), SampleTarget().end()));
        WriteFile(v2, std::string(OtherTarget().begin(), OtherTarget().end()));
    }

    // What a run of a program says when the folder held the output of the program at `path`.
    static std::string HeldTheOutputOf(const std::string& path) {
        return "Extract/Project1/ held the output of " + fs::canonical(path).string() + "; --app-folder keeps both";
    }

    // The owner record's path, as the folder on disk keeps it.
    std::string RecordedPath() const {
        const auto record = ParseRecord(RecordKind::Owner, ReadFile(folder + "/.redere6-owner"));
        return record ? record->TargetPath : "(no owner record)";
    }

    // Runs the program at `path`; `toldEarly` says whether Object Details showed `said` at a yield
    // of the run, before it published anything.
    FolderRun Run(FileStore& store, const std::string& path, const std::string& said = {}, bool* toldEarly = nullptr) {
        return RunTargetFile(store, app, path, {}, [&](Session& session) {
            const auto& lines = session.Window().ObjectDetails.Lines();
            if (toldEarly && std::find(lines.begin(), lines.end(), said) != lines.end()) *toldEarly = true;
        });
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/Project1";
    const std::string v1 = temp.Path() + "/v1/Project1.exe";
    const std::string v2 = temp.Path() + "/v2/Project1.exe";
};

// v1 then v2: the second run names v1 before it replaces its output, on either store; a rerun of
// the same path says nothing, by whatever spelling of that path; back at v1, it names v2.
TEST_F(SameNameTargets, ARunReplacingTheOutputOfAnotherPathNamesItAndARerunSaysNothing) {
    DiskFileStore disk;
    MemoryFileStore memory;
    for (FileStore* store : std::vector<FileStore*>{&disk, &memory}) {
        SCOPED_TRACE(store == &disk ? "disk" : "memory");
        const FolderRun first = Run(*store, v1);
        ASSERT_EQ(first.Status, 0);
        EXPECT_TRUE(first.Notices.empty()) << first.Notices.front();

        bool toldEarly = false;
        const FolderRun second = Run(*store, v2, HeldTheOutputOf(v1), &toldEarly);
        ASSERT_EQ(second.Status, 0);
        EXPECT_EQ(second.OutputFolder, app + "/Extract/Project1/") << "one folder for both, as before";
        EXPECT_EQ(second.Notices, std::vector<std::string>{HeldTheOutputOf(v1)});
        EXPECT_TRUE(toldEarly) << "Object Details says it while the run goes on";
        EXPECT_NE(second.DoneText.find(HeldTheOutputOf(v1)), std::string::npos) << second.DoneText;

        const FolderRun rerun = Run(*store, v2);
        ASSERT_EQ(rerun.Status, 0);
        EXPECT_TRUE(rerun.Notices.empty()) << rerun.Notices.front();
        const FolderRun respelled = Run(*store, temp.Path() + "/v1/../v2/./Project1.exe");
        EXPECT_TRUE(respelled.Notices.empty()) << respelled.Notices.front();

        const FolderRun back = Run(*store, v1);
        EXPECT_EQ(back.Notices, std::vector<std::string>{HeldTheOutputOf(v2)});
        fs::remove_all(app);
    }
}

// On disk: the report of the run says it in its header, and the owner record names the path whose
// output the folder holds, in a record of its own version.
TEST_F(SameNameTargets, TheReportSaysItAndTheOwnerRecordNamesThePathOfTheOutput) {
    DiskFileStore files;
    ASSERT_EQ(Run(files, v1).Status, 0);
    EXPECT_EQ(RecordedPath(), fs::canonical(v1).string());
    EXPECT_TRUE(ReadFile(folder + "/.redere6-owner").starts_with("REDERE6 OWNER 4\n"));
    EXPECT_EQ(ReadFile(folder + "/Project1.txt").find("Output Replaced:"), std::string::npos);

    ASSERT_EQ(Run(files, v2).Status, 0);
    EXPECT_NE(ReadFile(folder + "/Project1.txt").find("\r\nOutput Replaced: " + HeldTheOutputOf(v1) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(RecordedPath(), fs::canonical(v2).string());
}

// A run that replaced nothing (stopped before it published) leaves the record naming the path whose
// output still stands: that path's rerun says nothing, and the other's says it again.
TEST_F(SameNameTargets, ARunThatPublishedNothingLeavesThePathOfTheOutputThatStands) {
    DiskFileStore files;
    ASSERT_EQ(Run(files, v1).Status, 0);
    // Stopped once it has claimed the folder and said whose output it held.
    const FolderRun stopped = RunTargetFile(files, app, v2, {}, [&](Session& session) {
        const auto& lines = session.Window().ObjectDetails.Lines();
        if (std::find(lines.begin(), lines.end(), HeldTheOutputOf(v1)) != lines.end()) session.RequestAbort();
    });
    ASSERT_EQ(stopped.Status, ErrorNumber(RunError::UserAbort));
    EXPECT_EQ(stopped.Notices, std::vector<std::string>{HeldTheOutputOf(v1)});
    EXPECT_EQ(RecordedPath(), fs::canonical(v1).string());

    const FolderRun own = Run(files, v1);
    EXPECT_TRUE(own.Notices.empty()) << own.Notices.front();
    EXPECT_EQ(Run(files, v2).Notices, std::vector<std::string>{HeldTheOutputOf(v1)});
}

// A folder an earlier version claimed has an owner record that names no path: nothing tells whose
// output it holds, so nothing is said, and the record is given the path of this run's.
TEST_F(SameNameTargets, AnOwnerRecordOfTheVersionBeforeNamesNoPathAndIsGivenOne) {
    DiskFileStore files;
    ASSERT_EQ(Run(files, v1).Status, 0);
    const std::string before = "REDERE6 OWNER 3\ntarget 50726f6a656374312e657865\nEND\n";  // "Project1.exe"
    WriteFile(folder + "/.redere6-owner", before);
    const FolderRun run = Run(files, v2);
    ASSERT_EQ(run.Status, 0);
    EXPECT_TRUE(run.Notices.empty()) << run.Notices.front();
    EXPECT_EQ(RecordedPath(), fs::canonical(v2).string());
}

// The owner record that cannot name this run's path once its output stands: the run is Done, says
// the last step failed, and the record keeps the path it named.
TEST_F(SameNameTargets, AnOwnerRecordThatCannotBeRewrittenAfterThePublishingIsTold) {
    DiskFileStore files;
    ASSERT_EQ(Run(files, v1).Status, 0);
    files.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [](const PublishCall& call) {
        return call.Kind == "rename" && call.To == ".redere6-owner" ? EIO : 0;
    }));
    const FolderRun run = Run(files, v2);
    ASSERT_EQ(run.Status, 0);
    EXPECT_EQ(run.Notices,
              (std::vector<std::string>{HeldTheOutputOf(v1),
                                        "The output was published to Extract/Project1/, but its last steps failed "
                                        "(cannot write " +
                                            folder +
                                            "/.redere6-owner: Input/output error): the next run completes "
                                            "its record"}));
    EXPECT_EQ(RecordedPath(), fs::canonical(v1).string());
    for (const auto& [name, bytes] : FilesIn(folder, true))
        EXPECT_FALSE(name.starts_with(".redere6-owner.")) << "no temporary owner file is left: " << name;
}

// The owner record's text: its path after the target, read back; the version before, without a
// path, read too; a record of either version in the other's form, or cut short, is none.
TEST(OwnerRecords, NameTheTargetsPathAndReadTheVersionBefore) {
    OutputRecord record{"Project1.exe", {}, {}};
    record.TargetPath = "/home/me/old programs/v1/Project1.exe";
    const std::string text = RecordText(RecordKind::Owner, record);
    EXPECT_EQ(text,
              "REDERE6 OWNER 4\ntarget 50726f6a656374312e657865\n"
              "path 2f686f6d652f6d652f6f6c642070726f6772616d732f76312f50726f6a656374312e657865\nEND\n");
    EXPECT_EQ(ParseRecord(RecordKind::Owner, text), record);

    const auto before = ParseRecord(RecordKind::Owner, "REDERE6 OWNER 3\ntarget 50726f6a656374312e657865\nEND\n");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->TargetFileName, "Project1.exe");
    EXPECT_EQ(before->TargetPath, "");
    const std::string cases[] = {
        "REDERE6 OWNER 4\ntarget 50726f6a656374312e657865\nEND\n",
        "REDERE6 OWNER 3\ntarget 50726f6a656374312e657865\npath 2f\nEND\n",
        "REDERE6 OWNER 4\ntarget 50726f6a656374312e657865\npath 2\nEND\n",
        "REDERE6 OWNER 4\ntarget 50726f6a656374312e657865\nPath 2f\nEND\n",
        "REDERE6 OWNER 4\ntarget 50726f6a656374312e657865\npath 2f\npath 2f\nEND\n",
        text.substr(0, text.size() - 4),
    };
    for (const std::string& damaged : cases)
        EXPECT_EQ(ParseRecord(RecordKind::Owner, damaged), std::nullopt) << damaged;
    EXPECT_TRUE(IsOfNewerVersion(RecordKind::Owner, "REDERE6 OWNER 5\n"));
    EXPECT_FALSE(IsOfNewerVersion(RecordKind::Owner, "REDERE6 OWNER 4\n"));
    // The other records stay of their versions and name no path.
    EXPECT_TRUE(RecordText(RecordKind::Written, record).starts_with("REDERE6 WRITTEN 3\ntarget "));
    EXPECT_EQ(RecordText(RecordKind::Written, record).find("path "), std::string::npos);
}

}  // namespace
