// What a failed publishing names: a file of the run that could not be synced, a record that could
// not be written or synced, the commit or the run folder's sync, each by its place in the output
// folder, as a failed write names it, never by the hidden folder the publishing works in; and a
// run's file whose look fails right after it is made is told with the system's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "platform/SystemReason.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/OutputRecords.h"
#include "tests/OutputFolderRuns.h"
#include "tests/PublishCallDoubles.h"
#include "tests/StoreRuns.h"

namespace {

using namespace redere6;
using namespace testplant;

class PublishFailurePaths : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        DiskFileStore store;
        ASSERT_TRUE(RunStore(store, app, first).Done());
        before = FilesIn(folder, true);
    }

    // A run of `second` whose first call for which `failing` holds fails with `error`.
    StoreRun RunFailingFirst(const std::function<bool(const PublishCall&)>& failing, int error) const {
        bool failed = false;
        DiskFileStore store;
        store.UsePublishCalls(WatchedCalls(SystemPublishCalls(), [&](const PublishCall& call) {
            if (failed || !failing(call)) return 0;
            failed = true;
            return error;
        }));
        const StoreRun run = RunStore(store, app, second);
        EXPECT_TRUE(failed) << "the call was made";
        return run;
    }

    TempFolder temp;
    const std::string app = temp.Path() + "/app";
    const std::string folder = app + "/Extract/prog";
    const std::string runFolder = app + "/Extract/.prog.redere6-run";
    const FolderFiles first{{"prog.vbp", "Module=modMain; modMain.bas\r\n"}, {"modMain.bas", "Attribute\r\n"}};
    const FolderFiles second{{"clsNext.cls", "VERSION 1.0\r\n"}, {"prog.vbp", "Class=clsNext; clsNext.cls\r\n"}};
    FolderFiles before;
};

// A run's file or the written record is named as the output folder's file it becomes; the publish
// record, which never goes there, where it is (not a name the output folder never holds).
TEST_F(PublishFailurePaths, ASyncRecordOrCommitThatFailsNamesTheFileWhereItIsKnown) {
    const auto inRun = [this](const PublishCall& call, const std::string& name) {
        return NameOpenIn(call.Fd, runFolder) == name;
    };
    const struct {
        const char* Name;
        std::function<bool(const PublishCall&)> Failing;
        std::string Told;
    } cases[] = {
        {"the first sync of a run's file",
         [&](const PublishCall& call) { return call.Kind == "sync file" && !FileNameOfFd(call.Fd).starts_with('.'); },
         folder + "/clsNext.cls"},
        {"the second run's file's sync",
         [&](const PublishCall& call) { return call.Kind == "sync file" && inRun(call, "prog.vbp"); },
         folder + "/prog.vbp"},
        {"the written record's write",
         [&](const PublishCall& call) { return call.Kind == "write" && inRun(call, kWrittenRecordName); },
         folder + "/" + kWrittenRecordName},
        {"the publish record's sync",
         [&](const PublishCall& call) { return call.Kind == "sync file" && inRun(call, kPublishDraftName); },
         runFolder + "/" + kPublishDraftName},
        {"the run folder's sync after the records",
         [&](const PublishCall& call) { return call.Kind == "sync folder" && IsOpenOn(call.Fd, runFolder); }, folder},
        {"the commit", IsCommit, runFolder + "/" + kPublishRecordName},
    };
    for (const auto& c : cases) {
        for (const int error : {EIO, ENOSPC, EACCES}) {
            SCOPED_TRACE(std::string(c.Name) + " failing with " + SystemReason(error));
            const StoreRun run = RunFailingFirst(c.Failing, error);
            EXPECT_EQ(run.Failure, (StoreFailure{"write", c.Told, SystemReason(error), error}));
            ASSERT_TRUE(run.Failure);
            if (!c.Told.starts_with(runFolder)) {
                EXPECT_EQ(run.Failure->Path.find(".redere6-run"), std::string::npos)
                    << "the hidden run folder is named";
            }
            EXPECT_EQ(FilesIn(folder, true), before) << "the previous output, as it was";
        }
    }
}

// The look at a run's file right after it is made (is it a regular file of one name?) that fails
// is told with the system's own reason, naming the file in the output folder.
TEST_F(PublishFailurePaths, ALookAtARunsFileJustMadeThatFailsIsToldWithTheSystemsReason) {
    for (const int error : {EIO, EOVERFLOW, ENOMEM, EACCES}) {
        SCOPED_TRACE(SystemReason(error));
        const StoreRun run = RunFailingFirst(
            [&](const PublishCall& call) {
                return call.Kind == "status open" && NameOpenIn(call.Fd, runFolder) == "prog.vbp";
            },
            error);
        ASSERT_TRUE(run.Failure);
        EXPECT_EQ(run.Failure->Verb, "write");
        EXPECT_EQ(run.Failure->Path, folder + "/prog.vbp");
        EXPECT_EQ(run.Failure->Reason, SystemReason(error));
        EXPECT_EQ(FilesIn(folder, true), before);
    }
}

}  // namespace
