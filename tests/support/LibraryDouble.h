#pragma once

// The library double: `redere6-library-double`, a stand-in library program for tests. It speaks
// the library protocol and nothing else:
//
// - It is started with argv {its absolute path}, in a private exchange folder, its standard
//   input and output pipes, its standard error /dev/null, in a process group of its own.
// - It reads the request from standard input as docs/library-programs.md says, up to and
//   including the first 0xFF that follows "#", digits, "@" and the flag:
//   "%" + target path + "#" + position + "@" + "Y" or "N" + 0xFF, parsed from the right (the
//   last "@", then the last "#" before it), so the path may hold "#" and "@". It opens the path
//   the request names.
// - It writes its result files into its working folder (line ends CR LF unless the mode says
//   otherwise), then "^DONE" + 0xFF on standard output, then reads standard input until
//   "^END" + 0xFF or its end, and exits 0.
//
// What the system does where the protocol leaves a choice:
// - Two listed names that differ only in case: Find gives the very spelling asked for, else the
//   first in byte order. The Library folder may itself be a link; the folder it leads to, and
//   every folder on its resolved way, are the ones whose owners and rights are checked.
// - A program's rights, and that it is still a regular file, are checked when it is started;
//   a program the listing holds but that is no longer there is not started, without a notice.
// - The answer may come in pieces across reads. A program that ends without answering, or closes
//   its standard output, gives no answer at once; an answer it wrote just before it ended counts.
// - The ending graces come after the deadline: a program that never answers is gone within
//   deadline + 2 s. A request the program does not read in full is no failure of its own.
// - Result and picture files with a second name (a hard link) are not read, nor are links, FIFOs
//   or folders. The exchange folder is removed to a depth of 64 folders, rights given back first.
// - A reader callback that throws ends the exchange like any other: no answer, nothing left.
//
// Result files of the answering modes (the "normal" set):
//   ROZARERAROR.TMP:  "ControlData: <hex>", "Position: <position>"
//   ROZARERAROR2.TMP: "LibraryVersion 003", `ControlData     =   "<hex>"`, `_Version        =   393216`
// where <hex> is the up to 8 bytes the double read from the target at the position (counted
// from 1), two lower-case hex digits each. A picture adds "<Property>: KORUGRAPHICFILE<n>.<ext>"
// to result 1, the file KORUGRAPHICFILE<n>.TMP holding the picture, and a line "KORUGRAPHICFILE"
// to result 2, in the same order.
//
// Environment (inherited through the exchange):
//   R6_DOUBLE_MODE    one of the modes below; unset or unknown: normal
//   R6_DOUBLE_LOG     a file the double appends its records to; unset: no log
//   R6_DOUBLE_VICTIM  the file the traversal mode aims at
//
// The log: one record a line, each appended with one write, in this order per start:
//   pid <decimal>
//   pgid <decimal>
//   argv <count> <argv[0]>
//   cwd <octal mode> <path>
//   fd <number> <what /proc/self/fd names>   one per descriptor open at the start, the
//                                            descriptor of its own listing left out
//   request <length> <bytes>                 the request exactly as read, 0xFF included
//   data <hex>                               the control data bytes read at the position
//   target <kind> <octal mode> <links> <inode> what the request's path names, not followed:
//                                            kind "file", "link", "other" or "none"
//   grandchild <decimal>                     grandchild and orphan modes
//   end                                      "^END" + 0xFF arrived
// A start that cannot parse its request logs "bad-request" and exits 4.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline constexpr char kDoubleModeVariable[] = "R6_DOUBLE_MODE";
inline constexpr char kDoubleLogVariable[] = "R6_DOUBLE_LOG";
inline constexpr char kDoubleVictimVariable[] = "R6_DOUBLE_VICTIM";

inline constexpr char kResultFile1[] = "ROZARERAROR.TMP";
inline constexpr char kResultFile2[] = "ROZARERAROR2.TMP";
inline constexpr std::string_view kDoubleAnswer = "^DONE\xFF";
inline constexpr std::string_view kDoubleEnd = "^END\xFF";
// How many bytes of control data the double reads and logs.
inline constexpr std::size_t kDoubleDataBytes = 8;

// Bytes as the double logs and writes control data: two lower-case hex digits each.
inline std::string DoubleDataHex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 0xF];
    }
    return text;
}

namespace doublemode {
// The normal results.
inline constexpr char kNormal[] = "normal";
// Normal, with a picture "Picture" (KORUGRAPHICFILE1.TMP, TinyBitmap()).
inline constexpr char kPicture[] = "picture";
// Normal, with "Picture" (TinyBitmap()) and "MouseIcon" (KORUGRAPHICFILE2.TMP, TinyGif()).
inline constexpr char kTwoPictures[] = "two-pictures";
// Result 2 begins "LibraryVersion 002".
inline constexpr char kBadVersion[] = "bad-version";
// Answers without writing any file.
inline constexpr char kNoFiles[] = "no-files";
// Reads the request, never answers, ignores SIGTERM.
inline constexpr char kHang[] = "hang";
// Reads the request, then writes junk on standard output without end and never answers.
inline constexpr char kBabble[] = "babble";
// Reads the request and exits 3 without answering.
inline constexpr char kExitEarly[] = "exit-early";
// Closes its input at once, reading nothing, and exits 3 200 ms later.
inline constexpr char kDeaf[] = "deaf";
// Answers, then closes its input and exits 0 without waiting for the end.
inline constexpr char kQuit[] = "quit";
// Normal, but forks a grandchild that sleeps 600 s; both ignore SIGTERM, and the double ignores
// the end and sleeps.
inline constexpr char kGrandchild[] = "grandchild";
// Normal and exits at the end, leaving a grandchild that ignores SIGTERM and sleeps 600 s.
inline constexpr char kOrphan[] = "orphan";
// Writes 1 MiB of junk holding "^DON", "^DONE" and 0xFF bytes (never "^DONE" + 0xFF) on standard
// output and standard error first, and the answer in two writes split inside "DONE".
inline constexpr char kChatter[] = "chatter";
// Sleeps 1.5 s before its results.
inline constexpr char kSlow[] = "slow";
// Result files with LF line ends, or with CR line ends.
inline constexpr char kLfOnly[] = "lf-only";
inline constexpr char kCrOnly[] = "cr-only";
// Result 1: "First line", a line of 100,000 "X", "Last line".
inline constexpr char kHugeLine[] = "huge-line";
// Normal, with 100,000 lines "Picture: KORUGRAPHICFILE1.bmp" more in result 1 (one picture file,
// TinyBitmap()) and 100,000 lines "KORUGRAPHICFILE" more in result 2.
inline constexpr char kFlood[] = "flood";
// Result 1 "Control\0Data: <hex>"; result 2 `Caption         =   "A\0B"` after the version.
inline constexpr char kNul[] = "nul";
// Picture lines that aim outside the exchange folder, all to be skipped:
//   "Picture: ../<victim name less .TMP>.bmp"   (meets the victim when it lies in the temporary
//                                                root and its name holds "KORUGRAPHICFILE")
//   "MouseIcon: <victim path less .TMP>.bmp"   (an absolute name)
//   "DragIcon: KORUGRAPHICFILE3.bmp"           (KORUGRAPHICFILE3.TMP: a link to the victim)
//   "Icon: KORUGRAPHICFILE4.bmp"               (KORUGRAPHICFILE4.TMP: a second name of the victim,
//                                               when the file system allows it)
//   "Cursor: KORUGRAPHICFILE5.bmp"             (KORUGRAPHICFILE5.TMP: a FIFO)
// and, for the removal of the folder: ESCAPE, a link to the victim's folder; NESTED/DEEPER/FILE
// with NESTED's rights taken away (mode 0).
inline constexpr char kTraversal[] = "traversal";
// Normal, with a picture whose property is "../../Evil<>|*" (KORUGRAPHICFILE1.TMP, TinyBitmap()).
inline constexpr char kBadProperty[] = "bad-property";
// Normal, and once it has read its data, gives the file R6_DOUBLE_VICTIM names (a relative name
// in its working folder, "TARGET" its own target) write rights for its owner and writes 0x5A over
// every one of its bytes, in place.
inline constexpr char kOverwriteVictim[] = "overwrite-victim";
}  // namespace doublemode

// The name a victim of the traversal mode takes so that "../<name>" names it from the exchange
// folder when it lies in the temporary root.
inline constexpr char kDoubleVictimName[] = "KORUGRAPHICFILE9.TMP";

// What one start of the double logged.
struct DoubleRun {
    long Pid = 0;
    long Pgid = 0;
    int ArgCount = 0;
    std::string Argv0;
    unsigned CwdMode = 0;
    std::string Cwd;
    std::map<int, std::string> Descriptors;  // number -> what it names
    std::optional<std::string> Request;
    std::optional<std::string> DataHex;
    // The "target" record.
    std::string TargetKind;
    unsigned TargetMode = 0;
    unsigned long TargetLinks = 0;
    unsigned long TargetInode = 0;
    long Grandchild = 0;
    bool EndSeen = false;
    bool BadRequest = false;
};

// Every start logged in `logPath`, in order; empty when there is no log.
std::vector<DoubleRun> ReadDoubleLog(const std::string& logPath);

// The built double.
std::string LibraryDoublePath();

// Copies the double into `libraryFolder` as `<className>.qvk` with mode 0755, making the folder
// (mode 0755) when it is missing. Returns the program's path; empty when it could not be copied.
std::string InstallLibraryDouble(const std::string& libraryFolder, const std::string& className);

// Sets the double's environment while it lives and puts the former values back.
class DoubleEnvironment {
public:
    DoubleEnvironment(const std::string& mode, const std::string& logPath, const std::string& victimPath = {});
    ~DoubleEnvironment();
    DoubleEnvironment(const DoubleEnvironment&) = delete;
    DoubleEnvironment& operator=(const DoubleEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> former_;
};

// The protocol's request bytes for a target path, a position counted from 1 and the offsets flag.
std::string LibraryRequest(const std::string& targetPath, unsigned long position, bool showOffsets);

}  // namespace testsupport
