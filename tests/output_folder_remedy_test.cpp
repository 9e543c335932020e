// A folder of the output that the user may not write, or that others may write, is told by both front
// ends in one text: the folder the user knows (the output folder, Extract/, never the run's own
// hidden one), the system's reason and what mends it there (chmod u+w, chmod go-w); where the app
// folder itself cannot be written, what to change where it came from; where the folder is not the
// user's to change, whose it is and that it must be given back, never a chmod.
#include <gtest/gtest.h>

#include <pwd.h>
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

struct Case {
    const char* Name;
    std::string App;
    std::function<void(const std::string& app)> Prepare;
    std::string Failure, Hint;
    bool Handed = true;  // handed over to the user the runs are made as, with all below it
};

// Runs the CLI and the window on `target` for each case as another user and checks that both say the
// case's failure and hint; skipped where no run as another user can be made.
void ExpectBothFrontEndsTell(const std::vector<Case>& cases, const std::string& folder, const std::string& target,
                             const std::string& errs) {
    for (const Case& c : cases) c.Prepare(c.App);
    std::string why;
    const auto report = testsupport::TextAsAnotherUser(
        [&] {
            std::string told;
            for (const Case& c : cases) {
                Put(told, RunCli(folder, {"--app-folder", c.App, "sample.exe"}, errs + "/stderr.txt").Err);
                Put(told, WindowErrorText(c.App, target));
            }
            return told;
        },
        why,
        [&](const passwd& nobody) {
            for (const Case& c : cases)
                if (c.Handed) HandOver(c.App, nobody.pw_uid, nobody.pw_gid);
        });
    for (const Case& c : cases) {
        if (!c.Handed) continue;
        fs::permissions(c.App, fs::perms::owner_all);
        for (const char* below : {"/Extract", "/Extract/sample"})
            if (fs::exists(c.App + below)) fs::permissions(c.App + below, fs::perms::owner_all);
    }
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
        if (c.Failure.find(".redere6") == std::string::npos) {
            EXPECT_EQ(cli.find(".redere6"), std::string::npos) << "no hidden folder of the tool is named";
        }
        EXPECT_EQ(cli.find("chmod") != std::string::npos, c.Hint.find("chmod") != std::string::npos)
            << "no chmod but the one that mends it";
    }
}

// A folder with every folder on the way readable by anyone, a folder the standard error files go to,
// and the sample target in it.
struct RemedyFolder {
    TempFolder Temp;
    std::string Path, Errs, Target;
    RemedyFolder() : Path(Temp.Path()), Errs(Path + "/errs"), Target(Path + "/sample.exe") {
        fs::permissions(Path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(Errs);
        fs::permissions(Errs, fs::perms::all);
        const auto sample = testsupport::BuildTarget(testsupport::MakeSampleTargetSpec()).bytes;
        WriteFile(Target, std::string(sample.begin(), sample.end()));
    }
};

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
        {"a read-only output folder under a folder whose name has a quote", p + "/it's",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract/sample");
             mode(app + "/Extract/sample", 0555);
         },
         "cannot write the output folder " + p + "/it's/Extract/sample: Permission denied",
         "make it writable (chmod u+w '" + p + "/it'\\''s/Extract/sample')"},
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
    ExpectBothFrontEndsTell(cases, p, target, errs);
}

// A folder the user may not change the mode of (one a run as root made, another user's) in the
// user's own app folder gets no chmod: it names whose it is, and that its owner or an administrator
// must give it back, with every folder of the app folder's tree that is not the user's, in one
// command. Something standing where the tool keeps a file of its own is to be moved away.
TEST(OutputFolderRemedy, AFolderOfAnotherUserIsToBeGivenBackNeverChmodded) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make folders of root's and another user's for another user";
    const RemedyFolder folder;
    const std::string& p = folder.Path;
    // Each look of the user database may reuse the buffer of the one before: the numbers are kept.
    const passwd* daemon = ::getpwnam("daemon");
    if (!daemon) GTEST_SKIP() << "no user \"daemon\" to own a folder";
    const uid_t daemonUid = daemon->pw_uid;
    const gid_t daemonGid = daemon->pw_gid;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to own folders";
    // The app folder is the user's own; what a run as root made in it is root's.
    const auto users = [&](const std::string& app) {
        ASSERT_EQ(::chown(app.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chmod(app.c_str(), 0755), 0);
    };
    const auto publish = [&](const std::string& app) {
        ASSERT_EQ(RunCli(p, {"--app-folder", app, "sample.exe"}, folder.Errs + "/first.txt").Exit, 0);
        for (const std::string& below : {app, app + "/Extract", app + "/Extract/sample"})
            ASSERT_EQ(::chmod(below.c_str(), 0755), 0);
        users(app);
    };
    const auto giveBack = [](const std::string& what, const std::string& owner, const std::string& path) {
        const std::string who = owner == "root" ? "an administrator" : owner + " or an administrator";
        return what + " belongs to " + owner + ": " + who + " must give it back (sudo chown -R nobody " + path +
               ") or remove it, or choose another app folder";
    };
    const std::vector<Case> cases = {
        {"the output folder a run as root made, met by another user, given back with Library/ and Extract/", p + "/a",
         publish, "Output folder refused for safety (its lock file is not this user's): " + p + "/a/Extract/sample",
         "its lock file belongs to root, and so do more folders of your app folder: an administrator must give them "
         "back (sudo chown -R nobody " +
             p + "/a/Library " + p + "/a/Extract " + p + "/a/Extract/sample), or choose another app folder",
         false},
        {"Extract/ a run as root made", p + "/b",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract");
             ASSERT_EQ(::chmod((app + "/Extract").c_str(), 0755), 0);
             users(app);
         },
         "cannot write the Extract folder " + p + "/b/Extract: Permission denied",
         giveBack("it", "root", p + "/b/Extract"), false},
        {"an output folder of root's that all may write", p + "/c",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract/sample");
             ASSERT_EQ(::chmod((app + "/Extract").c_str(), 0755), 0);
             ASSERT_EQ(::chmod((app + "/Extract/sample").c_str(), 0777), 0);
             users(app);
             ASSERT_EQ(::chown((app + "/Extract").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
         },
         "Output folder refused for safety (writable by group or others): " + p + "/c/Extract/sample",
         giveBack("it", "root", p + "/c/Extract/sample"), false},
        {"another user's output folder", p + "/d",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract/sample");
             ASSERT_EQ(::chmod((app + "/Extract").c_str(), 0755), 0);
             ASSERT_EQ(::chown((app + "/Extract/sample").c_str(), daemonUid, daemonGid), 0);
             users(app);
             ASSERT_EQ(::chown((app + "/Extract").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
         },
         "Output folder refused for safety (owned by another user): " + p + "/d/Extract/sample",
         giveBack("it", "daemon", p + "/d/Extract/sample"), false},
        {"a lock file of root's in the user's own output folder", p + "/e",
         [&](const std::string& app) {
             publish(app);
             HandOver(app, nobody->pw_uid, nobody->pw_gid);
             ASSERT_EQ(::lchown((app + "/Extract/sample/.redere6-lock").c_str(), 0, 0), 0);
         },
         "Output folder refused for safety (its lock file is not this user's): " + p + "/e/Extract/sample",
         giveBack("its lock file", "root", p + "/e/Extract/sample"), false},
        {"a folder where the lock file goes", p + "/f",
         [&](const std::string& app) { fs::create_directories(app + "/Extract/sample/.redere6-lock"); },
         "cannot lock " + p + "/f/Extract/sample/.redere6-lock: a folder stands in its place",
         "move it away, then run again"},
        {"a file where the output folder goes", p + "/g",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract");
             WriteFile(app + "/Extract/sample", "the user's notes");
         },
         "cannot create " + p + "/g/Extract/sample: a file stands in its place", "move it away, then run again"},
    };
    ExpectBothFrontEndsTell(cases, p, folder.Target, folder.Errs);
}

// A folder of another user's in an app folder that is not the user's (an install's, another
// user's) is never to be taken over by a chown: root meeting a user's Extract/ in that user's
// folder, and a user meeting root's in an install, are told to choose another app folder.
TEST(OutputFolderRemedy, AFolderInAnotherUsersAppFolderIsNeverTakenOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make folders of another user's";
    const RemedyFolder folder;
    const std::string& p = folder.Path;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user \"nobody\" to own a folder";
    // The user's own app folder, Extract/ and all, met by root.
    const std::string users = p + "/users";
    fs::create_directories(users + "/Extract");
    for (const std::string& made : {users, users + "/Extract"}) {
        ASSERT_EQ(::chmod(made.c_str(), 0755), 0);
        ASSERT_EQ(::chown(made.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    const std::string failure = "Output folder refused for safety (owned by another user): " + users + "/Extract";
    const std::string remedy = "it belongs to nobody, and the app folder " + users +
                               " is not yours: choose another app folder (pass another --app-folder DIR)";
    const std::string cli = RunCli(p, {"--app-folder", users, "sample.exe"}, folder.Errs + "/root.txt").Err;
    EXPECT_TRUE(
        cli.ends_with("redere6-cli: " + failure + "\nredere6-cli: " + remedy + "\nError #290 Unknown File Error\n"))
        << cli;
    EXPECT_EQ(cli.find("chown"), std::string::npos) << cli;
    // The run's notices follow (the Library folder, whose way is the user's too, refused as well).
    const std::string window = WindowErrorText(users, folder.Target);
    EXPECT_TRUE(window.starts_with("Unknown File Error\r\n" + Sentence(failure) + "\r\n" + Sentence(remedy) + "\r\n"))
        << window;
    EXPECT_EQ(window.find("chown"), std::string::npos) << window;

    // An install's app folder with root's Extract/, met by another user.
    const std::vector<Case> cases = {
        {"root's Extract/ in an install", p + "/install",
         [&](const std::string& app) {
             fs::create_directories(app + "/Extract");
             for (const std::string& made : {app, app + "/Extract"}) ASSERT_EQ(::chmod(made.c_str(), 0755), 0);
         },
         "cannot write the Extract folder " + p + "/install/Extract: Permission denied",
         "it belongs to root, and the app folder " + p +
             "/install is not yours: choose another app folder (pass another --app-folder DIR)",
         false},
    };
    ExpectBothFrontEndsTell(cases, p, folder.Target, folder.Errs);
}

}  // namespace
