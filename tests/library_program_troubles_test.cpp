// What a library program that does not start is told, from its first line and its mode: the
// interpreter its #! line names when that is not there, a CR LF script, a program the user may not
// execute or others may write, each with what the user can run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/ProgramTroubles.h"
#include "platform/SystemReason.h"

namespace {

using namespace redere6;

// The program path the cases are told with; the stat each case passes is built by ModeOf, not read
// from this path, so the path matters only as the text a remedy quotes.
constexpr char kPath[] = "/home/ann/app/Library/TabDlg.SSTab.qvk";

// Builds a stat of a regular file with the given permission bits, owned by the effective user
// unless another owner is passed; geteuid() + 1 stands for a file the user does not own. Every
// other field stays zero.
struct stat ModeOf(mode_t mode, uid_t owner = ::geteuid()) {
    struct stat info {};
    info.st_mode = S_IFREG | mode;
    info.st_uid = owner;
    return info;
}

// The name runs from after #! and any blanks or tabs to the next blank, newline or NUL, or to the
// end of the bytes. A CR stays in the name. A #! not at the first byte, or with nothing after it
// on its line, gives no name. The string_view of length 12 keeps the NUL a C string would stop at.
TEST(ProgramTroubles, TheInterpreterIsTheFirstWordOfTheHashBangLine) {
    const struct {
        std::string_view bytes;
        std::optional<std::string> named;
    } cases[] = {
        {"#!/usr/bin/python3\nprint()\n", "/usr/bin/python3"},
        {"#! \t/bin/sh -e\n", "/bin/sh"},
        {"#!/usr/bin/env python3\n", "/usr/bin/env"},
        {"#!/usr/bin/python3\r\n", "/usr/bin/python3\r"},
        {std::string_view("#!/bin/sh\0x\n", 12), "/bin/sh"},
        {"#!/bin/sh", "/bin/sh"},
        {"#!\n/bin/sh\n", std::nullopt},
        {"#! \t \n", std::nullopt},
        {" #!/bin/sh\n", std::nullopt},
        {"\x7F"
         "ELF",
         std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(InterpreterNamed(c.bytes), c.named);
    }
}

// Each case joins exec's error, the file's first bytes and a made-up stat. ENOENT names the
// interpreter only when it is missing (/bin/sh is taken to be there). EACCES offers chmod only for
// the user's own file without execute bits.
TEST(ProgramTroubles, ExecsRefusalIsToldByWhatTheProgramsFileSays) {
    const std::string path = kPath;
    const struct {
        const char* name;
        int error;
        std::string_view bytes;
        struct stat info;
        ProgramTrouble told;
    } cases[] = {
        {"an interpreter that is not there",
         ENOENT,
         "#!/usr/bin/pythn3\n",
         ModeOf(0755),
         {"its first line names /usr/bin/pythn3, which is not there", ""}},
        {"a relative interpreter, looked for in the exchange folder",
         ENOENT,
         "#!python3\n",
         ModeOf(0755),
         {"its first line names python3, which is not there", ""}},
        {"a script of CR LF line ends",
         ENOENT,
         "#!/bin/sh\r\necho\r\n",
         ModeOf(0755),
         {"its first line names /bin/sh followed by a carriage return, which is not there",
          "give it LF line ends (sed -i 's/\\r$//' " + path + ")"}},
        {"an interpreter that is there: something else is missing",
         ENOENT,
         "#!/bin/sh\n",
         ModeOf(0755),
         {SystemReason(ENOENT), ""}},
        {"no #! line",
         ENOENT,
         "\x7F"
         "ELF",
         ModeOf(0755),
         {SystemReason(ENOENT), ""}},
        {"the user's own, not executable",
         EACCES,
         "#!/bin/sh\n",
         ModeOf(0644),
         {SystemReason(EACCES), "make it executable (chmod u+x " + path + ")"}},
        {"the user's own, executable (a noexec mount)",
         EACCES,
         "#!/bin/sh\n",
         ModeOf(0755),
         {SystemReason(EACCES), ""}},
        {"another's, which the user may not chmod",
         EACCES,
         "#!/bin/sh\n",
         ModeOf(0644, ::geteuid() + 1),
         {SystemReason(EACCES), ""}},
        {"no program the system runs", ENOEXEC, "text\n", ModeOf(0755), {SystemReason(ENOEXEC), ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotStartedTrouble(c.error, c.bytes, c.info, path), c.told);
    }
}

// `#!/usr/bin/env NAME` starts env, which ends at once when NAME is on no folder of PATH.
TEST(ProgramTroubles, AnInterpreterEnvCannotFindIsNamed) {
    const std::string path = kPath;
    // The first folder does not exist and the second is /bin, so sh is found and pythn3 is found
    // nowhere.
    const std::string_view searchPath = "/nowhere-at-all:/bin";
    // Only a bare name on no PATH folder, an absolute name that is missing, or a CR-ended name is
    // told; an option such as -S, an assignment, no name, or an interpreter that is not env itself
    // gives nullopt.
    const struct {
        std::string_view bytes;
        std::optional<ProgramTrouble> told;
    } cases[] = {
        {"#!/usr/bin/env pythn3\n", ProgramTrouble{"its first line names pythn3, which is not on PATH", ""}},
        {"#!/usr/bin/env  pythn3 \n", ProgramTrouble{"its first line names pythn3, which is not on PATH", ""}},
        {"#!/usr/bin/env /opt/pythn3\n", ProgramTrouble{"its first line names /opt/pythn3, which is not there", ""}},
        {"#!/usr/bin/env sh\r\n",
         ProgramTrouble{"its first line names sh followed by a carriage return, which is not there",
                        "give it LF line ends (sed -i 's/\\r$//' " + path + ")"}},
        {"#!/usr/bin/env sh\n", std::nullopt},
        {"#!/usr/bin/env -S pythn3 -u\n", std::nullopt},
        {"#!/usr/bin/env A=1 pythn3\n", std::nullopt},
        {"#!/usr/bin/env\n", std::nullopt},
        {"#!/usr/bin/pythn3\n", std::nullopt},
        {"#!/usr/bin/environ pythn3\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(EnvInterpreterTrouble(c.bytes, searchPath, path), c.told);
    }
}

// A path with a blank and a quote is wrapped in single quotes, and each quote inside becomes '\''
// so the remedy stays one shell word.
TEST(ProgramTroubles, APathWithCharactersOfTheShellIsOneWordOfTheRemedy) {
    EXPECT_EQ(NotStartedTrouble(EACCES, "", ModeOf(0600), "/home/ann/my app/Library/it's.qvk").Remedy,
              "make it executable (chmod u+x '/home/ann/my app/Library/it'\\''s.qvk')");
}

// The chmod go-w remedy goes only to the file's owner; another user's file gets an empty remedy.
TEST(ProgramTroubles, AWritableProgramIsClosedByItsOwnerOnly) {
    EXPECT_EQ(WritableProgramRemedy(ModeOf(0777), kPath),
              std::string("make it writable by you alone (chmod go-w ") + kPath + ")");
    EXPECT_EQ(WritableProgramRemedy(ModeOf(0777, ::geteuid() + 1), kPath), "");
}

}  // namespace
