// Where a run's exchange folders are made: a program is given its folder's path, so the temporary
// root is used only when no one but this user and root may rename what lies in it or on its way
// (a sticky folder as /tmp lets no one else move this user's folders); otherwise a private
// folder of the application folder takes its place, said once, and with neither no program starts
// and each one is told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/ExchangeFolder.h"
#include "platform/ExchangeRoot.h"
#include "platform/PosixLibraryPrograms.h"
#include "tests/PlantedEntries.h"
#include "tests/support/LibraryDouble.h"

namespace {

using namespace redere6;
using namespace testsupport;
using namespace testplant;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// The user id of "nobody", which owns none of the test's folders.
constexpr uid_t kOtherUser = 65534;

const std::string kExchangePrefix = "/redere6-library-";

Names NamesIn(const std::string& folder) {
    Names names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.push_back(entry.path().filename());
    return names;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class ExchangeRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        app = temp.Path() + "/App";
        library = app + "/Library";
        extract = app + "/Extract";
        way = temp.Path() + "/way";
        tempRoot = way + "/tmp";
        fallback = extract + "/" + kPrivateExchangeRootName;
        log = temp.Path() + "/double.log";
        for (const std::string& folder : {app, extract, way, tempRoot}) {
            fs::create_directories(folder);
            ASSERT_EQ(::chmod(folder.c_str(), 0755), 0) << folder;
        }
        ASSERT_FALSE(InstallLibraryDouble(library, "Grid").empty());
    }

    LibrarySettings Settings() const {
        LibrarySettings settings;
        settings.Folder = library;
        settings.TempRoot = tempRoot;
        settings.PrivateTempRoot = fallback;
        settings.ExitGrace = 200ms;
        settings.TermGrace = 200ms;
        return settings;
    }

    // Two exchanges of one run: their outcomes, the notices, what the double logged, and what the
    // temporary root held while the programs' results were read.
    struct Exchanged {
        std::vector<ExchangeOutcome> Outcomes;
        std::vector<std::string> Told;
        std::vector<DoubleRun> Runs;
        std::vector<Names> InTempRoot;
    };
    Exchanged ExchangeTwice(const LibrarySettings& settings) {
        fs::remove(log);
        Exchanged exchanged;
        const auto programs = OpenLibraryFolder(settings);
        const std::optional<std::string> program = programs->Find("Grid.qvk");
        EXPECT_TRUE(program.has_value());
        if (!program) return exchanged;
        const DoubleEnvironment environment(doublemode::kNormal, log);
        for (int exchange = 0; exchange < 2; ++exchange) {
            const ExchangeRequest request{*program, targetBytes,
                                          [](const std::string& path) { return LibraryRequest(path, 1, false); },
                                          std::string(kDoubleAnswer), std::string(kDoubleEnd)};
            exchanged.Outcomes.push_back(programs->Exchange(
                request, [] { return true; },
                [&](ExchangeFiles&) { exchanged.InTempRoot.push_back(NamesIn(tempRoot)); }));
        }
        exchanged.Runs = ReadDoubleLog(log);
        exchanged.Told = programs->TakeNotices();
        return exchanged;
    }

    // Both exchanges worked in folders of `root`, given by its path, and the target the request
    // names lies in the folder the program works in.
    static void ExpectExchangesIn(const Exchanged& exchanged, const std::string& root) {
        EXPECT_EQ(exchanged.Outcomes, (std::vector<ExchangeOutcome>{ExchangeOutcome::Read, ExchangeOutcome::Read}));
        ASSERT_EQ(exchanged.Runs.size(), 2u);
        for (const DoubleRun& run : exchanged.Runs) {
            EXPECT_TRUE(StartsWith(run.Cwd, root + kExchangePrefix)) << run.Cwd;
            EXPECT_EQ(run.Request, LibraryRequest(run.Cwd + "/TARGET", 1, false));
            EXPECT_EQ(run.TargetKind, "file");
        }
    }

    TempFolder temp;
    std::string app, library, extract, way, tempRoot, fallback, log;
    const std::vector<std::uint8_t> targetBytes = std::vector<std::uint8_t>(64, 'T');
};

// Who may change the temporary root or a folder on its way decides where the exchanges go.
TEST_F(ExchangeRootTest, AnOpenTemporaryRootIsNeverUsedAndItsPrivateStandInIsSaidOnce) {
    const std::string writable = "writable by group or others";
    const std::string owned = "owned by another user";
    const struct Case {
        const char* name;
        std::string folder;
        mode_t mode;
        bool otherOwner;
        std::string refused;  // empty: the temporary root is used
    } cases[] = {
        {"a closed root", tempRoot, 0755, false, ""},
        {"a sticky root open to all, as /tmp", tempRoot, 01777, false, ""},
        {"a sticky way open to all", way, 01777, false, ""},
        {"a root open to all", tempRoot, 0777, false, "(" + writable + "): " + tempRoot},
        {"a root its group may write", tempRoot, 0770, false, "(" + writable + "): " + tempRoot},
        {"a way open to all", way, 0777, false, "(a folder on its way is " + writable + "): " + way},
        {"another user's root", tempRoot, 0755, true, "(" + owned + "): " + tempRoot},
        {"another user's sticky root", tempRoot, 01777, true, "(" + owned + "): " + tempRoot},
        {"another user's sticky way", way, 01777, true, "(a folder on its way is " + owned + "): " + way},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::geteuid() != 0) continue;  // giving a folder to another user needs root
        fs::remove_all(fallback);
        ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(c.folder.c_str(), kOtherUser, static_cast<gid_t>(-1)), 0);
        }

        const Exchanged exchanged = ExchangeTwice(Settings());

        if (c.refused.empty()) {
            ExpectExchangesIn(exchanged, tempRoot);
            EXPECT_TRUE(exchanged.Told.empty());
            EXPECT_FALSE(fs::exists(fallback)) << "a stand-in was made for a root that will do";
        } else {
            ExpectExchangesIn(exchanged, fallback);
            EXPECT_EQ(exchanged.Told,
                      (std::vector<std::string>{"Temporary folder refused " + c.refused +
                                                "; library programs work in " + fallback + " instead"}));
            for (const Names& names : exchanged.InTempRoot) EXPECT_EQ(names, Names{}) << "a folder was made in it";
            struct stat made {};
            ASSERT_EQ(::lstat(fallback.c_str(), &made), 0);
            EXPECT_TRUE(S_ISDIR(made.st_mode));
            EXPECT_EQ(made.st_mode & 07777, 0700u);
        }
        EXPECT_EQ(NamesIn(tempRoot), Names{});
        if (c.otherOwner) {
            ASSERT_EQ(::chown(c.folder.c_str(), ::geteuid(), static_cast<gid_t>(-1)), 0);
        }
        ASSERT_EQ(::chmod(c.folder.c_str(), 0755), 0);
    }
}

// The program is given the resolved path, not one through a link another user could point
// elsewhere.
TEST_F(ExchangeRootTest, ALinkedTemporaryRootIsGivenByWhereItLeads) {
    const std::string open = temp.Path() + "/open";
    fs::create_directories(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string link = open + "/tmp";
    fs::create_directory_symlink(tempRoot, link);
    LibrarySettings settings = Settings();
    settings.TempRoot = link;

    const Exchanged exchanged = ExchangeTwice(settings);

    ExpectExchangesIn(exchanged, tempRoot);
    EXPECT_TRUE(exchanged.Told.empty());
}

// No foreign or open folder is used in the root's place: no program starts, each is told why by
// the run (the outcome), and the root's notice says what was refused.
TEST_F(ExchangeRootTest, WithoutATrustedRootNoProgramStartsAndNoFolderIsMade) {
    ASSERT_EQ(::chmod(tempRoot.c_str(), 0777), 0);
    const std::string refused = "Temporary folder refused (writable by group or others): " + tempRoot;
    const struct Case {
        const char* name;
        std::string fallback;
        mode_t extractMode;
        bool foreignFallback;
        std::string told;
    } cases[] = {
        {"no stand-in", "", 0755, false, refused + "; library programs are not started"},
        {"a stand-in in an open folder", fallback, 0777, false,
         refused + "; library programs are not started: no private folder could be made at " + fallback},
        {"another user's stand-in", fallback, 0755, true,
         refused + "; library programs are not started: no private folder could be made at " + fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.foreignFallback && ::geteuid() != 0) continue;  // giving a folder to another user needs root
        fs::remove_all(fallback);
        ASSERT_EQ(::chmod(extract.c_str(), c.extractMode), 0);
        if (c.foreignFallback) {
            fs::create_directory(fallback);
            ASSERT_EQ(::chmod(fallback.c_str(), 0700), 0);
            ASSERT_EQ(::chown(fallback.c_str(), kOtherUser, static_cast<gid_t>(-1)), 0);
        }
        LibrarySettings settings = Settings();
        settings.PrivateTempRoot = c.fallback;

        const Exchanged exchanged = ExchangeTwice(settings);

        EXPECT_EQ(exchanged.Outcomes,
                  (std::vector<ExchangeOutcome>{ExchangeOutcome::NoExchange, ExchangeOutcome::NoExchange}));
        EXPECT_TRUE(exchanged.Runs.empty()) << "a program ran without a trusted folder";
        EXPECT_EQ(exchanged.Told, std::vector<std::string>{c.told});
        EXPECT_EQ(NamesIn(tempRoot), Names{});
        EXPECT_EQ(NamesIn(fallback), Names{});
        ASSERT_EQ(::chmod(extract.c_str(), 0755), 0);
    }
}

// The stand-in is swept of the folders killed runs left, as the temporary root is.
// A temporary folder that is not there is only missing; one the system fails to reach is told with
// the system's reason. Either way the stand-in serves.
TEST_F(ExchangeRootTest, ATemporaryRootThatCannotBeOpenedIsToldWithTheSystemsReasonWhereItFailed) {
    const std::string tooLong = way + "/" + std::string(300, 'x');
    const struct {
        const char* name;
        std::string asked;
        std::string told;
    } cases[] = {
        {"missing", way + "/missing", "Temporary folder cannot be opened: " + way + "/missing"},
        {"a name longer than the system takes", tooLong,
         "Temporary folder cannot be opened (File name too long): " + tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExchangeRoot root = ExchangeRoot::Choose(c.asked, fallback);
        EXPECT_TRUE(root.Usable());
        EXPECT_EQ(root.Error(), 0);
        EXPECT_EQ(root.Notice(),
                  c.told + "; library programs work in " + fs::canonical(fallback).string() + " instead");
    }
}

TEST_F(ExchangeRootTest, TheStandInKeepsNoFolderOfARunThatIsGone) {
    ASSERT_EQ(::chmod(tempRoot.c_str(), 0777), 0);
    fs::create_directory(fallback);
    ASSERT_EQ(::chmod(fallback.c_str(), 0700), 0);
    // This very process, but a start time it does not have: the run that made it is gone.
    const std::string stale = fallback + kExchangePrefix + std::to_string(::getpid()) + "-1-abcdef";
    fs::create_directories(stale);
    WriteFile(stale + "/ROZARERAROR.TMP", "left");

    const auto programs = OpenLibraryFolder(Settings());

    EXPECT_EQ(NamesIn(fallback), Names{});
    EXPECT_TRUE(programs->TakeNotices().empty()) << "the stand-in is said only once an exchange needs it";
}

// An exchange folder made but not opened (the process out of descriptors at that moment) is
// removed by its name, which it holds alone and empty: the root keeps nothing of it, and the
// failure is the opening's.
TEST_F(ExchangeRootTest, AnExchangeFolderMadeButNotOpenedIsRemoved) {
    const ExchangeRoot root = ExchangeRoot::Choose(tempRoot, "");
    ASSERT_TRUE(root.Usable());
    rlimit given{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &given), 0);
    ExchangeCalls calls;
    calls.MakeFolder = [&given](int rootFd, const char* name, mode_t mode) {
        const int made = ::mkdirat(rootFd, name, mode);
        // The lowest free descriptor becomes the limit: the next open finds none.
        const int lowest = ::open("/", O_RDONLY | O_CLOEXEC);
        ::close(lowest);
        const rlimit none{static_cast<rlim_t>(lowest), given.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &none);
        return made;
    };
    int error = 0;
    const std::unique_ptr<ExchangeFolder> folder = ExchangeFolder::Make(root, calls, error);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &given), 0);
    EXPECT_EQ(folder, nullptr);
    EXPECT_EQ(error, EMFILE);
    EXPECT_EQ(NamesIn(tempRoot), Names{});
}

}  // namespace
