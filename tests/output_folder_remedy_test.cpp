// A folder of the output that the user may not write, or that others may write, is told by both front
// ends in one text: the folder the user knows (the output folder, Extract/, never the run's own
// hidden one), the system's reason and what mends it there (chmod u+w, chmod go-w); where the app
// folder itself cannot be written, what to change where it came from.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "platform/store/DiskFileStore.h"
#include "shell/model/Session.h"
#include "tests/AsAnotherUser.h"
#include "tests/CliRun.h"
#include "tests/PlantedEntries.h"
#include "tests/support/SampleTargets.h"
#include "tests/support/TargetBuilder.h"

namespace {

namespace fs = std::filesystem;
using namespace redere6;
using namespace testplant;

// The window's Error dialog text: the message, then each further line as a sentence, then its remark.
std::string Sentence(std::string text) {
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text + ".";
}

// Length-prefixed, so that texts of any bytes come back whole from the child that made them.
void Put(std::string& report, const std::string& text) { report += std::to_string(text.size()) + "\n" + text; }

std::string Take(const std::string& report, std::size_t& at) {
    const std::size_t end = report.find('\n', at);
    const std::size_t length = std::stoul(report.substr(at, end - at));
    at = end + 1 + length;
    return report.substr(end + 1, length);
}

// What the window's Error dialog says after a run of `target` with the app folder given as
// --app-folder names it.
std::string WindowErrorText(const std::string& app, const std::string& target) {
    DiskFileStore files;
    SilentBeeper beeper;
    RunObserver observer;
    Session session(files, beeper);
    session.StartUp(app, AppFolderSource::Option);
    if (!session.Open(target)) return "cannot open " + target;
    session.Extract(observer);
    return session.Window().Error.Text;
}

// Hands a folder and all below it to `user`, for runs as that user.
void HandOver(const std::string& folder, uid_t user, gid_t group) {
    if (!fs::exists(folder)) return;
    EXPECT_EQ(::lchown(folder.c_str(), user, group), 0) << folder;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(::lchown(entry.path().c_str(), user, group), 0) << entry.path();
}

TEST(OutputFolderRemedy, BothFrontEndsNameTheFolderTheUserKnowsAndTheChmodThatMendsIt) {
    const TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    // Every folder on the way may be read by anyone, and the standard error files written.
    fs::permissions(temp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    const std::string errs = temp.Path() + "/errs";
    fs::create_directory(errs);
    fs::permissions(errs, fs::perms::all);
    const std::string target = temp.Path() + "/sample.exe";
    const auto sample = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
    WriteFile(target, std::string(sample.begin(), sample.end()));
    const auto publish = [&](const std::string& app) {
        ASSERT_EQ(RunCli(temp.Path(), {"--app-folder", app, "sample.exe"}, errs + "/first.txt").Exit, 0);
    };
    const auto mode = [](const std::string& folder, mode_t bits) { ASSERT_EQ(::chmod(folder.c_str(), bits), 0); };

    struct Case {
        const char* Name;
        std::string App;
        std::function<void(const std::string& app)> Prepare;
        std::string Failure, Hint;
    };
    const std::string p = temp.Path();
    const std::vector<Case> cases = {
        {"the output folder made read-only after a run", p + "/a",
         [&](const std::string& app) {
             publish(app);
             mode(app + "/Extract/sample", 0555);
         },
         "cannot write the output folder " + p + "/a/Extract/sample: Permission denied",
         "make it writable (chmod u+w " + p + "/a/Extract/sample)"},
        {"a read-only output folder no run wrote yet, under a folder whose name has a space", p + "/b c",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract/sample");
             mode(app + "/Extract/sample", 0555);
         },
         "cannot write the output folder " + p + "/b c/Extract/sample: Permission denied",
         "make it writable (chmod u+w '" + p + "/b c/Extract/sample')"},
        {"Extract/ made read-only after a run", p + "/d",
         [&](const std::string& app) {
             publish(app);
             mode(app + "/Extract", 0555);
         },
         "cannot write the Extract folder " + p + "/d/Extract: Permission denied",
         "make it writable (chmod u+w " + p + "/d/Extract)"},
        {"a read-only Extract/ without an output folder", p + "/e",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract");
             mode(app + "/Extract", 0555);
         },
         "cannot write the Extract folder " + p + "/e/Extract: Permission denied",
         "make it writable (chmod u+w " + p + "/e/Extract)"},
        {"a read-only app folder: where it came from is what to change", p + "/f",
         [&](const std::string& app) {
             fs::create_directories(app);
             mode(app, 0555);
         },
         "cannot create " + p + "/f/Extract: Permission denied",
         "--app-folder names a folder you cannot write: choose one you can write"},
        {"Extract/ writable by others", p + "/g",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract");
             mode(app + "/Extract", 0777);
         },
         "Output folder refused for safety (writable by group or others): " + p + "/g/Extract",
         "make it writable by you alone (chmod go-w " + p + "/g/Extract)"},
        {"the output folder writable by its group", p + "/h",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract/sample");
             mode(app + "/Extract/sample", 0775);
         },
         "Output folder refused for safety (writable by group or others): " + p + "/h/Extract/sample",
         "make it writable by you alone (chmod go-w " + p + "/h/Extract/sample)"},
    };
    for (const Case& c : cases) c.Prepare(c.App);

    std::string why;
    const auto report = testsupport::TextAsAnotherUser(
        [&] {
            std::string told;
            for (const Case& c : cases) {
                Put(told, RunCli(p, {"--app-folder", c.App, "sample.exe"}, errs + "/stderr.txt").Err);
                Put(told, WindowErrorText(c.App, target));
            }
            return told;
        },
        why,
        [&](const passwd& nobody) {
            for (const Case& c : cases) HandOver(c.App, nobody.pw_uid, nobody.pw_gid);
        });
    for (const Case& c : cases) fs::permissions(c.App, fs::perms::owner_all);
    for (const char* below : {"/Extract", "/Extract/sample"})
        for (const Case& c : cases)
            if (fs::exists(c.App + below)) fs::permissions(c.App + below, fs::perms::owner_all);
    if (!report) GTEST_SKIP() << why;

    std::size_t at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string cli = Take(*report, at);
        const std::string window = Take(*report, at);
        EXPECT_TRUE(cli.ends_with("redere6-cli: " + c.Failure + "\nredere6-cli: " + c.Hint +
                                  "\nError #290 Unknown File Error\n"))
            << cli;
        EXPECT_EQ(window, "Unknown File Error\r\n" + Sentence(c.Failure) + "\r\n" + Sentence(c.Hint) +
                              "\r\n\r\nData currently displayed in \"...Details\" window will not be saved.");
        EXPECT_EQ(cli.find(".redere6"), std::string::npos) << "no hidden folder of the tool is named";
    }
}

}  // namespace
