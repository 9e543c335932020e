// The Library folder on Linux: what it lists and refuses, and whole exchanges with the library
// double: the request it gets, the folder and descriptors it works with, the files read back,
// and that no process and no file of an exchange is left once it returns.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/PosixLibraryPrograms.h"
#include "tests/PlantedEntries.h"
#include "tests/support/LibraryDouble.h"
#include "tests/support/PictureFiles.h"

namespace {

using namespace redere6;
using namespace testsupport;
using namespace testplant;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The target's size; the request test reads at kTargetSize - 2, where fewer bytes than a full
// window are left.
constexpr std::size_t kTargetSize = 4096;

// A missing file stays nullopt, apart from an empty one, so a reader's results compare straight
// against text.
std::optional<std::string> AsText(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// A pid that is not positive never counts as gone, so a default run from an empty log fails this
// check; a zombie keeps its /proc entry and is not gone until reaped.
bool ProcessGone(long pid) { return pid > 0 && !fs::exists("/proc/" + std::to_string(pid)); }

// Each case gets a fresh temporary folder holding a Library folder, a temp root for exchange
// folders and the log the double writes its runs to.
class LibraryFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.Path().empty());
        library = temp.Path() + "/App/Library";
        // "#", "@" and a blank in the folder the request names: it is parsed from the right.
        tempRoot = temp.Path() + "/Temp #1 @home";
        logPath = temp.Path() + "/double.log";
        fs::create_directories(library);
        // The mode is set outright because a Library folder writable by group or others is refused
        // whole; otherwise the umask alone would decide it.
        ASSERT_EQ(::chmod(library.c_str(), 0755), 0);
        fs::create_directories(tempRoot);
        // Byte i is (i * 7 + 3) & 0xFF, so the target starts 03 0a 11 18 and a read at the wrong
        // position shows in the hex.
        for (std::size_t i = 0; i < kTargetSize; ++i)
            targetBytes.push_back(static_cast<std::uint8_t>((i * 7 + 3) & 0xFF));
    }

    // Every exchange in these cases uses this folder and temp root; callers change only the
    // deadline, down to 1 s where a hang is meant to time out.
    LibrarySettings Settings(std::chrono::milliseconds deadline = 20s) const {
        LibrarySettings settings;
        settings.Folder = library;
        settings.Deadline = deadline;
        settings.TempRoot = tempRoot;
        settings.ExitGrace = 200ms;
        settings.TermGrace = 200ms;
        return settings;
    }

    // Returns the program's full path; an empty one is recorded as a failure but still returned,
    // so the case goes on and fails at its own checks.
    std::string Install(const std::string& className = "Grid") {
        const std::string program = InstallLibraryDouble(library, className);
        EXPECT_FALSE(program.empty());
        return program;
    }

    // The request is built from the path the exchange hands over, the target copy inside its
    // exchange folder, which is why the request test rebuilds it from run.Cwd + "/TARGET".
    ExchangeRequest RequestFor(const std::string& program, unsigned long position = 1, bool offsets = false) const {
        return {program, targetBytes,
                [position, offsets](const std::string& path) { return LibraryRequest(path, position, offsets); },
                std::string(kDoubleAnswer), std::string(kDoubleEnd)};
    }

    // The hex of the up to 8 target bytes from a position counted from 1.
    std::string TargetHex(unsigned long position) const {
        std::string hex;
        // The window stops at the target's end: position 4094 reads indices 4093 to 4095, at most
        // three bytes, while position 1 reads from index 0, starting 03 0a.
        for (std::size_t i = position - 1; i < std::min(kTargetSize, position - 1 + kDoubleDataBytes); ++i) {
            char pair[3];
            std::snprintf(pair, sizeof pair, "%02x", targetBytes[i]);
            hex += pair;
        }
        return hex;
    }

    // One exchange with the double in `mode`; the reader keeps the two result files.
    ExchangeOutcome Run(LibraryPrograms& programs, const std::string& mode, const ExchangeRequest& request) {
        // The environment object lives for exactly this one exchange.
        const DoubleEnvironment environment(mode, logPath);
        // The wait never asks to stop, so only the deadline, the program or the reader ends the
        // exchange.
        return programs.Exchange(
            request, [] { return true; },
            [this](ExchangeFiles& files) {
                // Each result is read under a 4 << 20, 4194304-byte cap; a missing file, or one
                // over the cap, comes back as nullopt.
                result1 = AsText(files.Read(kResultFile1, 4 << 20));
                result2 = AsText(files.Read(kResultFile2, 4 << 20));
            });
    }

    // Flags any count of runs other than one, and gives a default run when there is none so later
    // checks fail instead of reading past the end.
    DoubleRun OnlyRun() const {
        const std::vector<DoubleRun> runs = ReadDoubleLog(logPath);
        EXPECT_EQ(runs.size(), 1u);
        return runs.empty() ? DoubleRun{} : runs.front();
    }

    // No exchange folder is left. While the programs last, the folder of the run's copy of the
    // target may stay: that copy alone, its name shared with no exchange.
    void ExpectNoExchangeLeftInTempRoot() const {
        // Each folder left in the temp root must hold TARGET alone, with one link, so no exchange
        // folder's files and no second name of the copy remain; at most one such folder may stay.
        int folders = 0;
        for (const auto& entry : fs::directory_iterator(tempRoot)) {
            ++folders;
            std::vector<std::string> names;
            for (const auto& inside : fs::directory_iterator(entry.path())) names.push_back(inside.path().filename());
            EXPECT_EQ(names, std::vector<std::string>{"TARGET"}) << "left: " << entry.path();
            if (names.size() == 1) {
                EXPECT_EQ(fs::hard_link_count(entry.path() / names[0]), 1u) << entry.path();
            }
        }
        EXPECT_LE(folders, 1);
    }

    TempFolder temp;
    std::string library;
    std::string tempRoot;
    std::string logPath;
    std::vector<std::uint8_t> targetBytes;
    std::optional<std::string> result1;
    std::optional<std::string> result2;
};

// Only regular files directly inside are listed: links, folders, FIFOs, files in subfolders and
// names with a backslash or a control byte are not found, nor is any asked name with a path part.
TEST_F(LibraryFolderTest, FindsRegularFilesDirectlyInsideWithoutRegardToCase) {
    WriteFile(library + "/Grid.qvk", "x");
    WriteFile(library + "/Twin.qvk", "x");
    WriteFile(library + "/TWIN.qvk", "x");
    // Names a Linux folder may hold that are no bare file name on every system.
    WriteFile(library + "/Grid\\qvk", "x");
    WriteFile(library + "/Gr\x01id.qvk", "x");
    // The link points at a listed regular file and still is not listed.
    fs::create_symlink(library + "/Grid.qvk", library + "/Linked.qvk");
    fs::create_directories(library + "/Folder.qvk");
    fs::create_directories(library + "/sub");
    WriteFile(library + "/sub/Inner.qvk", "x");
    ASSERT_EQ(::mkfifo((library + "/Fifo.qvk").c_str(), 0600), 0);
    const auto programs = OpenLibraryFolder(Settings());

    // Lookup ignores case, prefers the exact spelling, and otherwise takes the first match in byte
    // order: TWIN.qvk sorts before Twin.qvk since 'W' is 0x57 and 'w' is 0x77.
    const std::pair<const char*, const char*> found[] = {
        {"grid.QVK", "Grid.qvk"},
        {"Grid.qvk", "Grid.qvk"},
        {"Twin.qvk", "Twin.qvk"},  // the very spelling first
        {"twin.qvk", "TWIN.qvk"},  // else the first in byte order
    };
    for (const auto& [asked, listed] : found) EXPECT_EQ(programs->Find(asked), listed) << asked;
    const char* const notFound[] = {
        "Linked.qvk",
        "Folder.qvk",
        "Fifo.qvk",
        "sub/Inner.qvk",
        "Inner.qvk",
        "../Library/Grid.qvk",
        "./Grid.qvk",
        "Grid.qvk/",
        "..",
        ".",
        "",
        "Grid\\qvk",
        "Gr\x01id.qvk",
    };
    for (const char* asked : notFound) EXPECT_EQ(programs->Find(asked), std::nullopt) << asked;
    // None of these odd entries is worth a notice.
    EXPECT_TRUE(programs->TakeNotices().empty());
}

// The folder is listed once, at opening: a file added afterwards is never found, and a listed file
// later swapped for a link is not read through it.
TEST_F(LibraryFolderTest, ListsOnceAndReadsListedFilesWithoutFollowingLinks) {
    WriteFile(library + "/Grid.dat", "0123456789");
    WriteFile(library + "/Swapped.dat", "original");
    WriteFile(temp.Path() + "/elsewhere", "elsewhere");
    const auto programs = OpenLibraryFolder(Settings());
    WriteFile(library + "/Late.dat", "late");
    fs::remove(library + "/Swapped.dat");
    fs::create_symlink(temp.Path() + "/elsewhere", library + "/Swapped.dat");

    EXPECT_EQ(programs->Find("late.dat"), std::nullopt);
    EXPECT_EQ(AsText(programs->ReadListed("Grid.dat", 10)), "0123456789");
    // A file longer than the cap is refused whole, not cut: the 10-byte file passes with a cap of
    // 10 and fails with 9.
    EXPECT_EQ(programs->ReadListed("Grid.dat", 9), std::nullopt);
    // ReadListed wants the listed spelling that Find returns; a case variant is not looked up
    // again.
    EXPECT_EQ(programs->ReadListed("grid.dat", 10), std::nullopt);  // a listed name, as Find gives it
    EXPECT_EQ(programs->ReadListed("Late.dat", 10), std::nullopt);
    // Swapped.dat was a link by the time of the read, and it is not followed to the file
    // elsewhere.
    EXPECT_EQ(programs->ReadListed("Swapped.dat", 100), std::nullopt);
    EXPECT_EQ(programs->ReadListed("../double.log", 100), std::nullopt);
}

// A folder that does not exist is no trouble to tell: nothing is listed and no notice is given.
TEST_F(LibraryFolderTest, MissingFolderListsNothingAndSaysNothing) {
    fs::remove_all(library);
    const auto programs = OpenLibraryFolder(Settings());
    EXPECT_EQ(programs->Find("Grid.qvk"), std::nullopt);
    EXPECT_TRUE(programs->TakeNotices().empty());
}

// A group or others write bit refuses the folder: 0775 and 0770 for group, 0757 for others, 0777
// for both; 0755 and 0700 pass.
TEST_F(LibraryFolderTest, FolderWritableByGroupOrOthersIsRefusedWhole) {
    Install();
    const struct {
        mode_t mode;
        bool refused;
    } cases[] = {{0777, true}, {0775, true}, {0757, true}, {0770, true}, {0755, false}, {0700, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(library.c_str(), c.mode), 0);
        const auto programs = OpenLibraryFolder(Settings());
        const std::vector<std::string> expected =
            c.refused ? std::vector<std::string>{"Library folder refused (writable by group or others): " + library,
                                                 "make it writable by you alone (chmod go-w " + library + ")"}
                      : std::vector<std::string>{};
        // The notices are the refusal and its remedy; the next TakeNotices is empty, so they are
        // given out once. std::oct prints the mode as chmod takes it.
        EXPECT_EQ(programs->TakeNotices(), expected) << std::oct << c.mode;
        EXPECT_TRUE(programs->TakeNotices().empty());
        EXPECT_EQ(programs->Find("Grid.qvk").has_value(), !c.refused) << std::oct << c.mode;
    }
}

// A program writable by group or others is refused before any start: its notice comes once however
// many exchanges ask, and the double's log is never made.
TEST_F(LibraryFolderTest, ProgramWritableByGroupOrOthersIsNotStartedAndToldOnce) {
    for (const mode_t mode : {mode_t{0775}, mode_t{0757}}) {
        const std::string program = Install();
        ASSERT_EQ(::chmod(program.c_str(), mode), 0);
        const auto programs = OpenLibraryFolder(Settings());
        ASSERT_EQ(programs->Find("Grid.qvk"), "Grid.qvk");
        EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk")), ExchangeOutcome::Refused);
        EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk")), ExchangeOutcome::Refused);
        EXPECT_EQ(programs->TakeNotices(),
                  (std::vector<std::string>{"Library program refused (writable by group or others): " + program,
                                            "make it writable by you alone (chmod go-w " + program + ")"}));
        EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk")), ExchangeOutcome::Refused);
        EXPECT_TRUE(programs->TakeNotices().empty());
        EXPECT_FALSE(fs::exists(logPath)) << "started";
        ExpectNoExchangeLeftInTempRoot();
    }
}

// At each position the double must get the request naming its copy of the target and read the
// bytes there, and both result files must come back as written; position 4094 leaves fewer bytes
// than a full window.
TEST_F(LibraryFolderTest, ProgramGetsTheExactRequestAndReadsTheControlDataAtItsPosition) {
    const std::string program = Install();
    const struct {
        unsigned long position;
        bool offsets;
    } cases[] = {{1, false}, {777, true}, {kTargetSize - 2, false}};
    for (const auto& c : cases) {
        fs::remove(logPath);
        const auto programs = OpenLibraryFolder(Settings());
        const ExchangeRequest request = RequestFor("Grid.qvk", c.position, c.offsets);
        ASSERT_EQ(Run(*programs, doublemode::kNormal, request), ExchangeOutcome::Read);
        const DoubleRun run = OnlyRun();
        EXPECT_EQ(run.Request, LibraryRequest(run.Cwd + "/TARGET", c.position, c.offsets));
        EXPECT_EQ(run.DataHex, TargetHex(c.position)) << c.position;
        EXPECT_EQ(result1,
                  "ControlData: " + TargetHex(c.position) + "\r\nPosition: " + std::to_string(c.position) + "\r\n");
        EXPECT_EQ(result2, "LibraryVersion 003\r\nControlData     =   \"" + TargetHex(c.position) +
                               "\"\r\n_Version        =   393216\r\n");
        EXPECT_TRUE(run.EndSeen) << "the end comes after the results are read";
        // The program is started with its path as argv[0] and no further argument.
        EXPECT_EQ(run.ArgCount, 1);
        EXPECT_EQ(run.Argv0, program);
        EXPECT_TRUE(ProcessGone(run.Pid));
    }
    ExpectNoExchangeLeftInTempRoot();
}

// The program leads its own process group, works in a 0700 folder named redere6-library-...
// directly in the temp root, and has only descriptors 0 to 2: pipes in and out, /dev/null for
// errors.
TEST_F(LibraryFolderTest, ProgramRunsAloneInItsGroupAndPrivateFolderWithOnlyItsThreeDescriptors) {
    Install();
    const auto before = Snapshot(library);
    // Open without close-on-exec: the program must not get it all the same.
    const int stray = ::open("/dev/null", O_RDONLY);
    // Above 2, so the stray's absence from the program's descriptors shows it was closed for the
    // child.
    ASSERT_GE(stray, 3);
    const auto programs = OpenLibraryFolder(Settings());
    ASSERT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk")), ExchangeOutcome::Read);
    ::close(stray);

    DoubleRun run = OnlyRun();
    EXPECT_EQ(run.Pgid, run.Pid);
    EXPECT_EQ(fs::path(run.Cwd).parent_path(), fs::path(tempRoot));
    EXPECT_EQ(fs::path(run.Cwd).filename().string().rfind("redere6-library-", 0), 0u) << run.Cwd;
    EXPECT_EQ(run.CwdMode, 0700u);
    std::set<int> numbers;
    for (const auto& [number, what] : run.Descriptors) numbers.insert(number);
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(run.Descriptors[0].rfind("pipe:", 0), 0u) << run.Descriptors[0];
    EXPECT_EQ(run.Descriptors[1].rfind("pipe:", 0), 0u) << run.Descriptors[1];
    EXPECT_EQ(run.Descriptors[2], "/dev/null");
    ExpectNoExchangeLeftInTempRoot();
    // The Library folder itself is left exactly as it was before the exchange.
    EXPECT_EQ(Snapshot(library), before);
}

// With no TempRoot given, the exchange folder is made in the folder TMPDIR names.
TEST_F(LibraryFolderTest, ExchangeFolderFollowsTmpdirWhenNoRootIsGiven) {
    Install();
    LibrarySettings settings = Settings();
    settings.TempRoot.clear();
    const char* former = std::getenv("TMPDIR");
    const std::optional<std::string> saved = former ? std::optional<std::string>(former) : std::nullopt;
    ::setenv("TMPDIR", tempRoot.c_str(), 1);
    const auto programs = OpenLibraryFolder(settings);
    const ExchangeOutcome outcome = Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk"));
    // TMPDIR is put back before the first ASSERT, since a failing ASSERT returns at once and would
    // leave it set for the tests that follow.
    if (saved)
        ::setenv("TMPDIR", saved->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    ASSERT_EQ(outcome, ExchangeOutcome::Read);
    EXPECT_EQ(fs::path(OnlyRun().Cwd).parent_path(), fs::path(tempRoot));
    ExpectNoExchangeLeftInTempRoot();
}

// Every mode that answers is read, whatever it chatters, however long it takes within the
// deadline, whatever its line ends, and whatever processes it leaves.
TEST_F(LibraryFolderTest, AnsweringModesAreRead) {
    // Only each result's start is compared, so whatever a mode writes after it does not matter.
    Install();
    const std::string hex = TargetHex(1);
    const std::string normal1 = "ControlData: " + hex + "\r\n";
    // kNul's expected start is 14 bytes with a NUL after "Control"; the length is given because a
    // C string would stop at the NUL.
    const struct {
        const char* mode;
        std::optional<std::string> result1Start;
        std::string result2Start;
    } cases[] = {
        {doublemode::kNormal, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kChatter, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kSlow, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kLfOnly, "ControlData: " + hex + "\nPosition: 1\n", "LibraryVersion 003\n"},
        {doublemode::kCrOnly, "ControlData: " + hex + "\rPosition: 1\r", "LibraryVersion 003\r"},
        {doublemode::kBadVersion, normal1, "LibraryVersion 002\r\n"},
        {doublemode::kHugeLine, "First line\r\n" + std::string(100'000, 'X') + "\r\nLast line\r\n",
         "LibraryVersion 003\r\n"},
        {doublemode::kNul, std::string("Control\0Data: ", 14) + hex + "\r\n", "LibraryVersion 003\r\n"},
        {doublemode::kPicture, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kBadProperty, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kGrandchild, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kOrphan, normal1, "LibraryVersion 003\r\n"},
        {doublemode::kQuit, normal1, "LibraryVersion 003\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Reset so a case whose reader never ran cannot pass on the previous case's results.
        result1.reset();
        result2.reset();
        // A 10 s deadline gives kSlow its time to answer.
        const auto programs = OpenLibraryFolder(Settings(10s));
        ASSERT_EQ(Run(*programs, c.mode, RequestFor("Grid.qvk")), ExchangeOutcome::Read);
        ASSERT_TRUE(result1.has_value());
        EXPECT_EQ(result1->substr(0, c.result1Start->size()), *c.result1Start);
        ASSERT_TRUE(result2.has_value());
        EXPECT_EQ(result2->substr(0, c.result2Start.size()), c.result2Start);
    }
    fs::remove(logPath);
    const auto programs = OpenLibraryFolder(Settings());
    // A program that answers without writing result files is still Read; the missing files come
    // back as nullopt.
    ASSERT_EQ(Run(*programs, doublemode::kNoFiles, RequestFor("Grid.qvk")), ExchangeOutcome::Read);
    EXPECT_EQ(result1, std::nullopt);
    EXPECT_EQ(result2, std::nullopt);
    ExpectNoExchangeLeftInTempRoot();
}

// Reads take the exact name, case and all, of a regular file in the exchange folder; a cap equal
// to the size passes and one byte less refuses it.
TEST_F(LibraryFolderTest, ReaderGetsPicturesAndOnlyRegularFilesOfOneNameWithinTheCap) {
    Install();
    const auto programs = OpenLibraryFolder(Settings());
    const std::vector<std::uint8_t> gif = TinyGif();
    bool read = false;
    const DoubleEnvironment environment(doublemode::kTwoPictures, logPath);
    const ExchangeOutcome outcome = programs->Exchange(
        RequestFor("Grid.qvk"), [] { return true; },
        [&](ExchangeFiles& files) {
            read = true;
            const std::optional<std::string> details = AsText(files.Read(kResultFile1, 4 << 20));
            ASSERT_TRUE(details.has_value());
            EXPECT_NE(details->find("\r\nPicture: KORUGRAPHICFILE1.bmp\r\nMouseIcon: KORUGRAPHICFILE2.gif\r\n"),
                      std::string::npos);
            EXPECT_EQ(AsText(files.Read(kResultFile1, details->size())), details);
            EXPECT_EQ(files.Read(kResultFile1, details->size() - 1), std::nullopt);
            EXPECT_EQ(files.Read("KORUGRAPHICFILE1.TMP", 32 << 20), TinyBitmap());
            EXPECT_EQ(files.Read("KORUGRAPHICFILE2.TMP", 32 << 20), gif);
            EXPECT_EQ(files.Read("KORUGRAPHICFILE3.TMP", 32 << 20), std::nullopt);
            EXPECT_EQ(files.Read("korugraphicfile1.tmp", 32 << 20), std::nullopt);
        });
    EXPECT_EQ(outcome, ExchangeOutcome::Read);
    EXPECT_TRUE(read);
    ExpectNoExchangeLeftInTempRoot();
}

// The double writes names that point out of the exchange folder and plants a link, a second hard
// link, a FIFO and nested folders; every such read is refused, and the victim keeps its bytes,
// size, time and single link.
TEST_F(LibraryFolderTest, NamesAimingOutsideTheExchangeFolderAreNotReadNorFollowedOnRemoval) {
    Install();
    const std::string victim = tempRoot + "/" + kDoubleVictimName;
    const std::string victimBytes = "BM victim bytes";
    WriteFile(victim, victimBytes);
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    struct stat victimBefore {};
    ASSERT_EQ(::stat(victim.c_str(), &victimBefore), 0);
    auto programs = OpenLibraryFolder(Settings());
    std::optional<std::string> details;
    const DoubleEnvironment environment(doublemode::kTraversal, logPath, victim);
    const ExchangeOutcome outcome = programs->Exchange(
        RequestFor("Grid.qvk"), [] { return true; },
        [&](ExchangeFiles& files) {
            details = AsText(files.Read(kResultFile1, 4 << 20));
            const std::string names[] = {
                std::string("../") + kDoubleVictimName,  // the first line's name
                victim,                                  // the second line's absolute name
                "KORUGRAPHICFILE3.TMP",                  // a link to the victim
                "KORUGRAPHICFILE4.TMP",                  // a second name of the victim
                "KORUGRAPHICFILE5.TMP",                  // a FIFO: refused, without waiting
                "ESCAPE",
                std::string("ESCAPE/") + kDoubleVictimName,
                "NESTED",
                "NESTED/DEEPER/FILE",
                "./" + std::string(kResultFile1),
            };
            for (const std::string& name : names) EXPECT_EQ(files.Read(name, 32 << 20), std::nullopt) << name;
        });
    ASSERT_EQ(outcome, ExchangeOutcome::Read);
    ASSERT_TRUE(details.has_value());
    EXPECT_NE(details->find("Picture: ../KORUGRAPHICFILE9.bmp\r\n"), std::string::npos) << *details;
    EXPECT_NE(details->find("MouseIcon: " + tempRoot + "/KORUGRAPHICFILE9.bmp\r\n"), std::string::npos);

    EXPECT_EQ(ReadFile(victim), victimBytes);
    struct stat victimAfter {};
    ASSERT_EQ(::stat(victim.c_str(), &victimAfter), 0);
    EXPECT_EQ(victimAfter.st_size, victimBefore.st_size);
    EXPECT_EQ(victimAfter.st_mtim.tv_sec, victimBefore.st_mtim.tv_sec);
    EXPECT_EQ(victimAfter.st_mtim.tv_nsec, victimBefore.st_mtim.tv_nsec);
    // One link again means the second name made inside the exchange folder was removed, not the
    // victim through it.
    EXPECT_EQ(victimAfter.st_nlink, 1u);
    programs.reset();  // with it the run's copy of the target
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tempRoot)) left.push_back(entry.path().string());
    // Nothing but the victim may stay: neither the copy's folder nor any exchange folder.
    EXPECT_EQ(left, std::vector<std::string>{victim});
}

// Silent or chattering without end, a program that never answers is ended at the deadline.
TEST_F(LibraryFolderTest, ProgramThatNeverAnswersIsEndedAtTheDeadlineAndTheWaitIsCalledMeanwhile) {
    Install();
    for (const char* mode : {doublemode::kHang, doublemode::kBabble}) {
        SCOPED_TRACE(mode);
        fs::remove(logPath);
        // A 1 s deadline; both modes must reach TimedOut, kBabble though it keeps writing the
        // whole time.
        const auto programs = OpenLibraryFolder(Settings(1s));
        int calls = 0;
        const DoubleEnvironment environment(mode, logPath);
        const auto start = Clock::now();
        const ExchangeOutcome outcome = programs->Exchange(
            RequestFor("Grid.qvk"),
            [&] {
                ++calls;
                return true;
            },
            [](ExchangeFiles&) { ADD_FAILURE() << "read without an answer"; });
        const auto took = Clock::now() - start;

        // What happened, whatever the machine's load (how often the wait is called is a bench's
        // matter): the program was given its whole time, the wait was called meanwhile, and the
        // program was ended at the deadline.
        EXPECT_EQ(outcome, ExchangeOutcome::TimedOut);
        EXPECT_GE(took, 1s);
        EXPECT_GT(calls, 0);
        EXPECT_TRUE(ProcessGone(OnlyRun().Pid));
    }
    ExpectNoExchangeLeftInTempRoot();
}

TEST_F(LibraryFolderTest, ASlowProgramWaitsNoLongerThanTheTimeTheRunHasLeft) {
    Install();
    const auto programs = OpenLibraryFolder(Settings(60s));
    const DoubleEnvironment environment(doublemode::kHang, logPath);
    ExchangeRequest request = RequestFor("Grid.qvk");
    // TimeLeft, shorter than the 60 s deadline, is what ends this exchange.
    request.TimeLeft = 300ms;
    const auto start = Clock::now();
    const ExchangeOutcome outcome = programs->Exchange(
        request, [] { return true; }, [](ExchangeFiles&) { ADD_FAILURE() << "read without an answer"; });
    const auto took = Clock::now() - start;
    EXPECT_EQ(outcome, ExchangeOutcome::TimedOut);
    EXPECT_GE(took, 300ms);
    // Ended by the time the run has left, not at the program's own deadline, whatever the load.
    EXPECT_LT(took, 60s);
    EXPECT_TRUE(ProcessGone(OnlyRun().Pid));
    ExpectNoExchangeLeftInTempRoot();
}

TEST_F(LibraryFolderTest, WaitThatSaysStopAbortsAtOnce) {
    Install();
    const auto programs = OpenLibraryFolder(Settings(60s));
    int calls = 0;
    const DoubleEnvironment environment(doublemode::kHang, logPath);
    const auto start = Clock::now();
    // The wait says true on calls 1 and 2 and false on call 3; the count staying at 3 shows it is
    // not called again after saying stop.
    const ExchangeOutcome outcome = programs->Exchange(
        RequestFor("Grid.qvk"), [&] { return ++calls < 3; }, [](ExchangeFiles&) {});
    EXPECT_EQ(outcome, ExchangeOutcome::Aborted);
    EXPECT_EQ(calls, 3);
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_TRUE(ProcessGone(OnlyRun().Pid));
    ExpectNoExchangeLeftInTempRoot();
}

// A program that ends, or stops reading, without answering: no answer, at once, and a request
// written to a program that is gone does not end this process.
TEST_F(LibraryFolderTest, ProgramThatEndsWithoutAnsweringGivesNoAnswerAtOnce) {
    Install();
    // kDeaf's request of 1 << 20, 1048576 bytes, cannot fit in a pipe, so it is written to a
    // program that stopped reading; this process must survive that and give NoAnswer well before
    // the 30 s deadline.
    const struct {
        const char* mode;
        std::string request;
    } cases[] = {
        {doublemode::kExitEarly, LibraryRequest(tempRoot + "/TARGET", 1, false)},
        {doublemode::kDeaf, std::string(1 << 20, 'R')},  // more than a pipe holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        fs::remove(logPath);
        const auto programs = OpenLibraryFolder(Settings(30s));
        const auto start = Clock::now();
        ExchangeRequest request = RequestFor("Grid.qvk");
        // The request ignores the path it is given, so each case sends its own fixed text.
        request.Request = [&c](const std::string&) { return c.request; };
        EXPECT_EQ(Run(*programs, c.mode, request), ExchangeOutcome::NoAnswer);
        EXPECT_LT(Clock::now() - start, 5s);
        EXPECT_TRUE(ProcessGone(OnlyRun().Pid));
    }
    ExpectNoExchangeLeftInTempRoot();
}

TEST_F(LibraryFolderTest, EndWrittenToAProgramThatHasGoneLeavesNoSignal) {
    Install();
    const auto programs = OpenLibraryFolder(Settings());
    const DoubleEnvironment environment(doublemode::kQuit, logPath);
    const ExchangeOutcome outcome = programs->Exchange(
        RequestFor("Grid.qvk"), [] { return true; },
        [&](ExchangeFiles&) {
            // Time for the program to close its input and end before the end is written.
            for (int i = 0; i < 200 && !ProcessGone(OnlyRun().Pid); ++i) {
                // A zombie keeps its /proc entry, so ProcessGone alone would spin all 200 rounds
                // of 10 ms, 2 s; the State line stops the wait as soon as the program has ended.
                std::ifstream status("/proc/" + std::to_string(OnlyRun().Pid) + "/status");
                std::string line;
                bool zombie = false;
                while (std::getline(status, line)) zombie = zombie || line.rfind("State:\tZ", 0) == 0;
                if (zombie) break;
                std::this_thread::sleep_for(10ms);
            }
        });
    EXPECT_EQ(outcome, ExchangeOutcome::Read);
    // An unblocked SIGPIPE with its default action would already have ended this process; a
    // blocked one would still be pending here.
    sigset_t pending;
    ::sigpending(&pending);
    EXPECT_EQ(::sigismember(&pending, SIGPIPE), 0);
    // The program was gone before the end was written, so it never saw it.
    EXPECT_FALSE(OnlyRun().EndSeen);
}

// A grandchild that stays and one left orphaned must both be gone once the exchange returns.
TEST_F(LibraryFolderTest, NoProcessOfTheGroupOutlivesItsExchange) {
    Install();
    for (const char* mode : {doublemode::kGrandchild, doublemode::kOrphan}) {
        SCOPED_TRACE(mode);
        fs::remove(logPath);
        const auto programs = OpenLibraryFolder(Settings());
        ASSERT_EQ(Run(*programs, mode, RequestFor("Grid.qvk")), ExchangeOutcome::Read);
        const DoubleRun run = OnlyRun();
        ASSERT_GT(run.Grandchild, 0);
        EXPECT_TRUE(ProcessGone(run.Pid));
        EXPECT_TRUE(ProcessGone(run.Grandchild));
    }
    ExpectNoExchangeLeftInTempRoot();
}

TEST_F(LibraryFolderTest, ProgramThatCannotBeStartedLeavesNothing) {
    const std::string program = Install();
    Install("Gone");
    const auto programs = OpenLibraryFolder(Settings());
    fs::remove(library + "/Gone.qvk");
    // Made non-executable after listing gives EACCES; Gone.qvk removed after listing gives ENOENT.
    ASSERT_EQ(::chmod(program.c_str(), 0644), 0);
    // Each is told with the system's reason.
    EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk")), ExchangeOutcome::NotStarted);
    EXPECT_EQ(programs->StartError(), EACCES);
    EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Gone.qvk")), ExchangeOutcome::NotStarted);
    EXPECT_EQ(programs->StartError(), ENOENT);
    // A spelling other than the listed one, or a path, is not started at all.
    EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("grid.qvk")), ExchangeOutcome::NotStarted);
    EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("../Library/Grid.qvk")), ExchangeOutcome::NotStarted);
    ExpectNoExchangeLeftInTempRoot();
    // Executable again, so the next failure can come only from the missing temp root.
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    EXPECT_FALSE(programs->TakeFailure()) << "a program the system will not run is no failure of the system";
    // The root the run holds is gone: no exchange folder can be made in it, a failure of the system.
    const std::string root = fs::canonical(tempRoot).string();
    fs::remove_all(tempRoot);
    EXPECT_EQ(Run(*programs, doublemode::kNormal, RequestFor("Grid.qvk")), ExchangeOutcome::Failed);
    EXPECT_EQ(programs->TakeFailure(), (LibraryFailure{"create a library exchange folder in", root, ENOENT}));
    EXPECT_FALSE(programs->TakeFailure()) << "taken once";
    EXPECT_FALSE(fs::exists(logPath));
    EXPECT_TRUE(programs->TakeNotices().empty());
}

TEST_F(LibraryFolderTest, ReaderThatThrowsStillEndsTheProgramAndRemovesItsFolder) {
    Install();
    const auto programs = OpenLibraryFolder(Settings());
    const DoubleEnvironment environment(doublemode::kGrandchild, logPath);
    const ExchangeOutcome outcome = programs->Exchange(
        RequestFor("Grid.qvk"), [] { return true; }, [](ExchangeFiles&) { throw std::runtime_error("reader"); });
    // A reader that throws counts as no answer; the exception does not leave Exchange, and the
    // program, its grandchild and its folder are still gone.
    EXPECT_EQ(outcome, ExchangeOutcome::NoAnswer);
    const DoubleRun run = OnlyRun();
    EXPECT_TRUE(ProcessGone(run.Pid));
    EXPECT_TRUE(ProcessGone(run.Grandchild));
    ExpectNoExchangeLeftInTempRoot();
}

}  // namespace
