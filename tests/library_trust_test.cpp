// Whose Library folder and programs are trusted: the folder, the program and every folder on their
// resolved way, the application folder's parents and a link's place included, must be owned by
// this user or root and writable by no one else; the folders this system makes are, whatever
// the umask.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "platform/PosixLibraryPrograms.h"
#include "platform/RegularFileAt.h"
#include "platform/store/DiskFileStore.h"
#include "platform/store/FileStore.h"
#include "shell/model/Session.h"
#include "tests/AsAnotherUser.h"
#include "tests/PlantedEntries.h"
#include "tests/support/LibraryDouble.h"

namespace {

using namespace redere6;
using namespace testsupport;
using namespace testplant;
using namespace std::chrono_literals;
using Notices = std::vector<std::string>;

// A user id no account of the test machine has.
constexpr uid_t kOtherUser = 54321;

const std::string kFolderWritable = "Library folder refused (writable by group or others): ";
const std::string kFolderOwned = "Library folder refused (owned by another user): ";
const std::string kWayWritable = "Library folder refused (a folder on its way is writable by group or others): ";
const std::string kWayOwned = "Library folder refused (a folder on its way is owned by another user): ";
const std::string kProgramOwned = "Library program refused (owned by another user): ";

// The refusal of a folder of this user's that others may write, and the remedy that follows it.
Notices RefusedWritable(const std::string& notice, const std::string& folder) {
    return {notice + folder, "make it writable by you alone (chmod go-w " + folder + ")"};
}

class LibraryTrust : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        shared = temp.Path() + "/shared";
        app = shared + "/App";
        library = app + "/Library";
        elsewhere = temp.Path() + "/elsewhere";
        tempRoot = temp.Path() + "/Temp";
        log = temp.Path() + "/double.log";
        for (const std::string& folder : {shared, app, elsewhere, elsewhere + "/lib", tempRoot}) {
            fs::create_directories(folder);
            ASSERT_EQ(::chmod(folder.c_str(), 0755), 0) << folder;
        }
        ASSERT_FALSE(InstallLibraryDouble(library, "Grid").empty());
        ASSERT_FALSE(InstallLibraryDouble(elsewhere + "/lib", "Grid").empty());
    }

    LibrarySettings Settings() const {
        LibrarySettings settings;
        settings.Folder = library;
        if (list) settings.List = list;
        settings.TempRoot = tempRoot;
        settings.ExitGrace = 200ms;
        settings.TermGrace = 200ms;
        return settings;
    }

    // Lists the Library folder and starts its Grid program once when it is listed: the notices,
    // and whether the program ran.
    struct Listed {
        Notices Told;
        std::optional<LibraryFailure> Failure;
        bool Found = false;
        bool Ran = false;
    };
    Listed List() {
        fs::remove(log);
        const auto programs = OpenLibraryFolder(Settings());
        Listed listed;
        const std::optional<std::string> program = programs->Find("Grid.qvk");
        listed.Found = program.has_value();
        if (program) {
            const DoubleEnvironment environment(doublemode::kNormal, log);
            const ExchangeRequest request{*program, targetBytes,
                                          [](const std::string& path) { return LibraryRequest(path, 1, false); },
                                          std::string(kDoubleAnswer), std::string(kDoubleEnd)};
            programs->Exchange(
                request, [] { return true; }, [](ExchangeFiles&) {});
        }
        listed.Ran = !ReadDoubleLog(log).empty();
        listed.Told = programs->TakeNotices();
        listed.Failure = programs->TakeFailure();
        return listed;
    }

    void LinkLibraryTo(const std::string& place) {
        fs::remove_all(library);
        fs::create_directory_symlink(place, library);
    }

    TempFolder temp;
    std::string shared, app, library, elsewhere, tempRoot, log;
    std::function<int(int folderFd, std::vector<std::string>& names)> list;  // the folder's own listing when empty
    const std::vector<std::uint8_t> targetBytes = std::vector<std::uint8_t>(64, 'T');
};

// The application folder and the folders above it: anyone who may change one of them may put
// another Library folder in place of this one. A sticky folder (as /tmp) lets no one move
// another's entries.
TEST_F(LibraryTrust, EveryFolderOnTheWayIsClosedOrStickyAboveTheApplicationFolder) {
    const struct {
        const char* name;
        std::string folder;
        mode_t mode;
        Notices told;
    } cases[] = {
        {"application folder group-writable", app, 0775, RefusedWritable(kWayWritable, app)},
        {"application folder writable by others", app, 0757, RefusedWritable(kWayWritable, app)},
        {"sticky application folder", app, 01777, RefusedWritable(kWayWritable, app)},
        {"parent writable by all", shared, 0777, RefusedWritable(kWayWritable, shared)},
        {"parent group-writable", shared, 0770, RefusedWritable(kWayWritable, shared)},
        {"sticky parent writable by all", shared, 01777, {}},
        {"closed parent", shared, 0700, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
        const Listed listed = List();
        ASSERT_EQ(::chmod(c.folder.c_str(), 0755), 0);
        EXPECT_EQ(listed.Told, c.told);
        EXPECT_EQ(listed.Found, c.told.empty());
        EXPECT_EQ(listed.Ran, c.told.empty());
    }
}

// A link is followed only to a place that passes the same test, with every folder on the way to it.
TEST_F(LibraryTrust, ALinkedLibraryFolderIsTrustedOnlyWhereItLeads) {
    const std::string place = elsewhere + "/lib";
    const struct {
        const char* name;
        std::string folder;
        mode_t mode;
        Notices told;
    } cases[] = {
        {"a closed place", place, 0755, {}},
        {"a group-writable place", place, 0775, RefusedWritable(kFolderWritable, place)},
        {"a place in a folder all may write", elsewhere, 0777, RefusedWritable(kWayWritable, elsewhere)},
        {"a place in a group-writable folder", elsewhere, 0775, RefusedWritable(kWayWritable, elsewhere)},
        {"the link's own folder writable by all", app, 0777, RefusedWritable(kWayWritable, app)},
    };
    LinkLibraryTo(place);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
        const Listed listed = List();
        ASSERT_EQ(::chmod(c.folder.c_str(), 0755), 0);
        EXPECT_EQ(listed.Told, c.told);
        EXPECT_EQ(listed.Ran, c.told.empty());
    }
}

TEST_F(LibraryTrust, AProgramRunsFromTheResolvedPlaceOfALinkedLibraryFolder) {
    LinkLibraryTo(elsewhere + "/lib");
    ASSERT_TRUE(List().Ran);
    const std::vector<DoubleRun> runs = ReadDoubleLog(log);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Argv0, elsewhere + "/lib/Grid.qvk");
}

// Another user's folder or program is refused however it is reached. Only root can give a file
// to another user. The Library folder is that user's to give back; no one gives back a folder above
// it, which no chown of the user's fixes.
TEST_F(LibraryTrust, WhatAnotherUserOwnsIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string givenBack = "it belongs to user " + std::to_string(kOtherUser) + ": user " +
                                  std::to_string(kOtherUser) +
                                  " or an administrator must give it back (sudo chown -R root ";
    const std::string orElse = ") or remove it, or choose another app folder";
    const std::string place = elsewhere + "/lib";
    const struct {
        const char* name;
        std::string owned;  // given to the other user
        bool linked;        // the Library folder is a link to `place`
        Notices told;
    } cases[] = {
        {"the Library folder", library, false, {kFolderOwned + library, givenBack + library + orElse}},
        {"the application folder", app, false, {kWayOwned + app}},
        {"a folder above the application folder", shared, false, {kWayOwned + shared}},
        {"the program", library + "/Grid.qvk", false, {kProgramOwned + library + "/Grid.qvk"}},
        {"the place a link leads to", place, true, {kFolderOwned + place, givenBack + place + orElse}},
        {"a folder above the place a link leads to", elsewhere, true, {kWayOwned + elsewhere}},
        {"the program at the place a link leads to", place + "/Grid.qvk", true, {kProgramOwned + place + "/Grid.qvk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.linked) LinkLibraryTo(place);
        ASSERT_EQ(::chown(c.owned.c_str(), kOtherUser, static_cast<gid_t>(-1)), 0);
        const Listed listed = List();
        ASSERT_EQ(::chown(c.owned.c_str(), 0, static_cast<gid_t>(-1)), 0);
        EXPECT_EQ(listed.Told, c.told);
        EXPECT_FALSE(listed.Ran);
        if (c.linked) {
            fs::remove(library);
            ASSERT_FALSE(InstallLibraryDouble(library, "Grid").empty());
        }
    }
    const Listed mine = List();
    EXPECT_TRUE(mine.Told.empty());
    EXPECT_TRUE(mine.Ran) << "root's own folders pass";
}

// What the user is told to run for a refused Library folder: `chmod go-w` with the folder as one
// word of the shell for one of the user's own; moved away, what stands in the folder's place.
TEST_F(LibraryTrust, ARefusedLibraryFolderSaysWhatTheUserMayRun) {
    const std::string spaced = temp.Path() + "/my apps/App/Library";
    const std::string quoted = temp.Path() + "/Bob's/App/Library";
    const std::string moveAway = "move it away, then run again";
    const auto openToAll = [](const std::string& f) {
        fs::create_directories(f);
        fs::permissions(f, fs::perms::all);
    };
    const struct {
        const char* name;
        std::string folder;
        std::function<void(const std::string&)> place;
        Notices told;
    } cases[] = {
        {"a folder writable by all", library, openToAll, RefusedWritable(kFolderWritable, library)},
        {"a path with a space",
         spaced,
         openToAll,
         {kFolderWritable + spaced, "make it writable by you alone (chmod go-w '" + spaced + "')"}},
        {"a path with a quote",
         quoted,
         openToAll,
         {kFolderWritable + quoted,
          "make it writable by you alone (chmod go-w '" + temp.Path() + "/Bob'\\''s/App/Library')"}},
        {"a file in its place",
         library,
         [](const std::string& f) {
             fs::remove_all(f);
             std::ofstream(f) << "x";
         },
         {"Library folder refused (a file stands in its place): " + library, moveAway}},
        {"a link that leads nowhere",
         library,
         [this](const std::string& f) {
             fs::remove_all(f);
             fs::create_symlink(temp.Path() + "/nowhere", f);
         },
         {"Library folder refused (a link stands in its place): " + library, moveAway}},
        {"a link to a file",
         library,
         [this](const std::string& f) {
             fs::remove_all(f);
             std::ofstream(temp.Path() + "/file") << "x";
             fs::create_symlink(temp.Path() + "/file", f);
         },
         {"Library folder refused (a link stands in its place): " + library, moveAway}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.place(c.folder);
        for (std::string above = fs::path(c.folder).parent_path(); above != temp.Path();
             above = fs::path(above).parent_path())
            ASSERT_EQ(::chmod(above.c_str(), 0755), 0) << above;
        library = c.folder;
        const Listed listed = List();
        EXPECT_EQ(listed.Told, c.told);
        EXPECT_FALSE(listed.Found);
    }
}

// A Library folder the user may not chmod, root's here, is told whose it is and that it must be
// given back; never a chmod. Read by another user than root, who owns the folders.
TEST_F(LibraryTrust, ALibraryFolderOfRootsIsToBeGivenBackNeverChmodded) {
    if (::geteuid() != 0) GTEST_SKIP() << "a folder of root's needs a run as root";
    const std::string folder = temp.Path() + "/root's apps/App/Library";
    fs::create_directories(folder);
    for (const std::string& f : {temp.Path(), temp.Path() + "/root's apps", temp.Path() + "/root's apps/App"})
        ASSERT_EQ(::chmod(f.c_str(), 0755), 0) << f;
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    library = folder;
    std::string why;
    const auto told = TextAsAnotherUser(
        [&] {
            std::string text;
            for (const std::string& notice : OpenLibraryFolder(Settings())->TakeNotices()) text += notice + "\n";
            return text;
        },
        why);
    if (!told) GTEST_SKIP() << why;
    const std::string word = "'" + temp.Path() + "/root'\\''s apps/App/Library'";
    EXPECT_EQ(*told, kFolderWritable + folder +
                         "\nit belongs to root: an administrator must give it back (sudo chown -R nobody " + word +
                         ") or remove it, or choose another app folder\n");
    EXPECT_EQ(told->find("chmod"), std::string::npos);
}

// Under a umask of 002 a folder made with the default mode is group-writable, and this system
// would refuse its own Library folder on every later run.
TEST_F(LibraryTrust, FoldersMadeAtStartUpAreClosedWhateverTheUmask) {
    const std::string fresh = temp.Path() + "/fresh";
    const std::string freshApp = fresh + "/App";
    const mode_t former = ::umask(002);
    DiskFileStore files;
    SilentBeeper beeper;
    Session session(files, beeper);
    session.StartUp(freshApp);
    ::umask(former);

    for (const std::string& folder : {fresh, freshApp, freshApp + "/Library"}) {
        struct stat info {};
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 07777, 0755u) << folder;
    }
    library = freshApp + "/Library";
    ASSERT_FALSE(InstallLibraryDouble(library, "Grid").empty());
    const Listed listed = List();
    EXPECT_TRUE(listed.Told.empty());
    EXPECT_TRUE(listed.Ran);
}

// A Library folder whose listing fails (a failing disk, a share gone), or one of whose names cannot
// be looked at, is a failure of the system, never taken for a folder that holds no program.
TEST_F(LibraryTrust, AListingThatFailsIsAFailureAndStartsNothing) {
    const struct {
        const char* name;
        std::function<int(int folderFd, std::vector<std::string>& names)> list;
        int error;
    } cases[] = {
        {"the listing fails",
         [](int, std::vector<std::string>&) {
             errno = EIO;
             return -1;
         },
         EIO},
        {"a listed name cannot be looked at",
         [](int folderFd, std::vector<std::string>& names) {
             const int listed = ListEntryNames(folderFd, names);
             names.push_back(std::string(300, 'g'));
             return listed;
         },
         ENAMETOOLONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list = c.list;
        const Listed listed = List();
        EXPECT_EQ(listed.Told, Notices{});
        EXPECT_EQ(listed.Failure, (LibraryFailure{"list", library, c.error}));
        EXPECT_FALSE(listed.Found);
        EXPECT_FALSE(listed.Ran);
    }
}

}  // namespace
