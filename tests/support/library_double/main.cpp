// redere6-library-double: a library program for tests. It follows the library protocol and does
// what R6_DOUBLE_MODE says; tests/support/LibraryDouble.h describes the modes and its log.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LibraryDouble.h"
#include "tests/support/PictureFiles.h"

namespace {

using namespace testsupport;

// An unset variable reads as empty, so an unset mode takes the default path and an unset log path
// turns logging off.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Retries on EINTR and stops without a report on any other error or a zero-byte write.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Each record opens the log in append mode and closes it again, so nothing stays open across fork,
// and lines from the double and its grandchild do not overwrite each other.
void Log(const std::string& record) {
    const std::string path = Environment(kDoubleLogVariable);
    if (path.empty()) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    WriteAll(fd, record + "\n");
    ::close(fd);
}

// Logs pid, process group, argc with argv[0], the working folder's permission bits and path, then
// one "fd N target" record per open descriptor.
void LogStart(int argc, char** argv) {
    Log("pid " + std::to_string(::getpid()));
    Log("pgid " + std::to_string(::getpgid(0)));
    Log("argv " + std::to_string(argc) + " " + (argc > 0 ? argv[0] : ""));
    char cwd[4096] = {};
    struct stat folder {};
    if (::getcwd(cwd, sizeof cwd) && ::stat(".", &folder) == 0) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(folder.st_mode & 07777));
        Log(std::string("cwd ") + mode + " " + cwd);
    }
    // The listing's own descriptor is skipped through dirfd. Records are gathered first and logged
    // after closedir, because each Log opens a descriptor that would otherwise show up in the
    // listing.
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds) return;
    std::vector<std::string> records;
    while (const dirent* entry = ::readdir(fds)) {
        const std::string number = entry->d_name;
        if (number == "." || number == ".." || std::atoi(number.c_str()) == ::dirfd(fds)) continue;
        char target[4096] = {};
        // readlink does not terminate its output, so the length is used; a failed readlink gives
        // an empty target.
        const ssize_t length = ::readlink(("/proc/self/fd/" + number).c_str(), target, sizeof target - 1);
        records.push_back("fd " + number + " " +
                          std::string(target, length > 0 ? static_cast<std::size_t>(length) : 0));
    }
    ::closedir(fds);
    for (const std::string& record : records) Log(record);
}

// True when the bytes read end as a request does: "#", decimal digits, "@", the flag and 0xFF.
bool EndsAsARequest(const std::string& bytes) {
    // For "...#12@Y\xFF" the last three bytes are checked, then digits walks left past "12" and
    // must stop on '#'; digits < size - 3 demands at least one digit.
    const std::size_t size = bytes.size();
    if (size < 5 || bytes[size - 1] != '\xFF' || (bytes[size - 2] != 'Y' && bytes[size - 2] != 'N') ||
        bytes[size - 3] != '@')
        return false;
    std::size_t digits = size - 3;
    while (digits > 0 && bytes[digits - 1] >= '0' && bytes[digits - 1] <= '9') --digits;
    return digits < size - 3 && digits > 0 && bytes[digits - 1] == '#';
}

// The request as the protocol says to read it: up to and including the first 0xFF that follows
// "#", digits, "@" and the flag. Empty when the input ends first.
std::string ReadRequest() {
    // Reads one byte at a time so nothing after the request's 0xFF is taken from stdin, where
    // AwaitEnd later looks for the end marker. End of input or an error yields empty, which Parse
    // rejects.
    std::string request;
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        request.push_back(byte);
        if (EndsAsARequest(request)) return request;
    }
}

struct Request {
    std::string TargetPath;
    unsigned long Position = 0;
    bool Valid = false;
};

// Parsed from the right: the path may hold "#" and "@".
Request Parse(const std::string& raw) {
    Request request;
    // Also demands a leading '%'. For "%a#b#7@N\xFF" the path is "a#b" and the position 7, since
    // the last '#' before '@' is used.
    if (raw.size() < 5 || raw.front() != '%' || raw.back() != '\xFF') return request;
    const std::size_t at = raw.rfind('@');
    if (at == std::string::npos || at + 3 != raw.size() || (raw[at + 1] != 'Y' && raw[at + 1] != 'N')) return request;
    const std::size_t hash = raw.rfind('#', at);
    if (hash == std::string::npos || hash == 0) return request;
    const std::string position = raw.substr(hash + 1, at - hash - 1);
    if (position.empty() || position.find_first_not_of("0123456789") != std::string::npos) return request;
    request.TargetPath = raw.substr(1, hash - 1);
    request.Position = std::stoul(position);
    // Position is one-based, ControlDataHex reads at Position - 1, so 0 is refused.
    request.Valid = request.Position > 0;
    return request;
}

// Lower-case hex, two characters per byte, of up to kDoubleDataBytes bytes; fewer near the end of
// the file, empty if the open or the read fails.
std::string ControlDataHex(const Request& request) {
    const int fd = ::open(request.TargetPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    unsigned char bytes[kDoubleDataBytes] = {};
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, static_cast<off_t>(request.Position - 1));
    ::close(fd);
    std::string hex;
    for (ssize_t i = 0; i < got; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
        hex += pair;
    }
    return hex;
}

// What the request's path names, the last link not followed.
std::string TargetRecord(const Request& request) {
    struct stat status {};
    // A missing path gives zeros; otherwise permission bits in octal, link count and inode.
    if (::lstat(request.TargetPath.c_str(), &status) != 0) return "target none 0 0 0";
    const char* kind = S_ISREG(status.st_mode) ? "file" : S_ISLNK(status.st_mode) ? "link" : "other";
    char record[128];
    std::snprintf(record, sizeof record, "target %s %o %lu %lu", kind, static_cast<unsigned>(status.st_mode & 07777),
                  static_cast<unsigned long>(status.st_nlink), static_cast<unsigned long>(status.st_ino));
    return record;
}

// Writes 0x5A over every byte of the file, in place, its owner given write rights first.
void Overwrite(const std::string& path) {
    ::chmod(path.c_str(), 0600);
    // Opened only after chmod, so a read-only file can still be written; the size comes from the
    // open descriptor.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (::fstat(fd, &status) == 0) WriteAll(fd, std::string(static_cast<std::size_t>(status.st_size), 'Z'));
    ::close(fd);
}

void WriteFile(const std::string& name, std::string_view bytes) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    WriteAll(fd, bytes);
    ::close(fd);
}

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Details become kResultFile1 and Source kResultFile2, each line followed by LineEnd, CRLF unless
// a mode changes it.
struct Results {
    std::vector<std::string> Details;  // result 1
    std::vector<std::string> Source;   // result 2
    std::string LineEnd = "\r\n";

    // The bytes land in KORUGRAPHICFILEn.TMP while the Details line names the file with the given
    // extension; each picture adds one Source line.
    void AddPicture(const std::string& property, int number, const std::string& extension,
                    const std::vector<std::uint8_t>& bytes) {
        const std::string stem = "KORUGRAPHICFILE" + std::to_string(number);
        WriteFile(stem + ".TMP", Bytes(bytes));
        Details.push_back(property + ": " + stem + "." + extension);
        Source.push_back("KORUGRAPHICFILE");
    }
    void Write() const {
        for (const auto& [name, lines] : {std::pair{kResultFile1, &Details}, std::pair{kResultFile2, &Source}}) {
            std::string text;
            for (const std::string& line : *lines) text += line + LineEnd;
            WriteFile(name, text);
        }
    }
};

Results NormalResults(const Request& request, const std::string& hex) {
    Results results;
    results.Details = {"ControlData: " + hex, "Position: " + std::to_string(request.Position)};
    results.Source = {"LibraryVersion 003", "ControlData     =   \"" + hex + "\"", "_Version        =   393216"};
    return results;
}

// Strips ".TMP" only when something precedes it: "/x/a.TMP" gives "/x/a".
std::string StemOf(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".TMP") == 0 ? path.substr(0, path.size() - 4) : path;
}

// Details gains the victim's name one folder up and its full path, then a symlink, a hard link and
// a FIFO named as pictures, each only if it was created. Source lines are added for the entries
// past NormalResults' two. ESCAPE links to the victim's folder, and NESTED loses all permissions
// once its file exists.
void PlantTraversal(Results& results) {
    const std::string victim = Environment(kDoubleVictimVariable);
    const std::string victimName = victim.substr(victim.rfind('/') + 1);
    results.Details.push_back("Picture: ../" + StemOf(victimName) + ".bmp");
    results.Details.push_back("MouseIcon: " + StemOf(victim) + ".bmp");
    if (::symlink(victim.c_str(), "KORUGRAPHICFILE3.TMP") == 0)
        results.Details.push_back("DragIcon: KORUGRAPHICFILE3.bmp");
    if (::link(victim.c_str(), "KORUGRAPHICFILE4.TMP") == 0) results.Details.push_back("Icon: KORUGRAPHICFILE4.bmp");
    if (::mkfifo("KORUGRAPHICFILE5.TMP", 0600) == 0) results.Details.push_back("Cursor: KORUGRAPHICFILE5.bmp");
    for (std::size_t i = 2; i < results.Details.size(); ++i) results.Source.push_back("KORUGRAPHICFILE");
    const std::string victimFolder = victim.substr(0, victim.rfind('/'));
    if (::symlink(victimFolder.empty() ? "/" : victimFolder.c_str(), "ESCAPE") != 0) return;
    if (::mkdir("NESTED", 0700) == 0 && ::mkdir("NESTED/DEEPER", 0700) == 0) {
        WriteFile("NESTED/DEEPER/FILE", "nested");
        ::chmod("NESTED", 0);
    }
}

// 1 MiB of junk on standard error and output.
void Chatter() {
    // Never "^DONE" + 0xFF, across block boundaries too: a block starts with "j".
    const std::string block = "junk ^DON ^DONE ^DONE\xFE \xFF ^^DONE ^DO\xFF NE ^DONE\r\n";
    // Repeats the block until at least 1 MiB (1 << 20 bytes); standard error is written in full
    // before standard output.
    std::string junk;
    while (junk.size() < (1u << 20)) junk += block;
    WriteAll(STDERR_FILENO, junk);
    WriteAll(STDOUT_FILENO, junk);
}

// When split, "^DO" and "NE\xFF" go out 20 ms apart, so the answer arrives in two pieces.
void Answer(bool split) {
    if (split) {
        WriteAll(STDOUT_FILENO, "^DO");
        ::usleep(20'000);
        WriteAll(STDOUT_FILENO, "NE\xFF");
        return;
    }
    WriteAll(STDOUT_FILENO, kDoubleAnswer);
}

// Keeps all input so kDoubleEnd is found even when split across reads; end of input returns
// without logging "end".
void AwaitEnd() {
    std::string input;
    char chunk[256];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        input.append(chunk, static_cast<std::size_t>(got));
        if (input.find(kDoubleEnd) != std::string::npos) {
            Log("end");
            return;
        }
    }
}

[[noreturn]] void SleepForever() {
    for (;;) ::pause();
}

// A grandchild that outlives the double unless its process group is ended.
void ForkGrandchild() {
    // The child sleeps in one-second steps, 600 s in all, and leaves with _exit; a failed fork
    // logs nothing.
    const pid_t child = ::fork();
    if (child == 0) {
        for (int i = 0; i < 600; ++i) ::sleep(1);
        ::_exit(0);
    }
    if (child > 0) Log("grandchild " + std::to_string(child));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = Environment(kDoubleModeVariable);
    LogStart(argc, argv);
    // Deaf mode never reads: it closes stdin, waits 200 ms and exits with 3.
    if (mode == doublemode::kDeaf) {
        ::close(STDIN_FILENO);
        ::usleep(200'000);
        return 3;
    }
    // These modes ignore SIGTERM, so only an uncatchable signal or process-group kill ends them.
    if (mode == doublemode::kHang || mode == doublemode::kGrandchild || mode == doublemode::kOrphan)
        ::signal(SIGTERM, SIG_IGN);

    const std::string raw = ReadRequest();
    Log("request " + std::to_string(raw.size()) + " " + raw);
    const Request request = Parse(raw);
    if (!request.Valid) {
        Log("bad-request");
        // Exit code 4 marks a bad request, apart from the 3 of the deaf and exit-early modes.
        return 4;
    }
    const std::string hex = ControlDataHex(request);
    Log("data " + hex);
    Log(TargetRecord(request));
    if (mode == doublemode::kOverwriteVictim) Overwrite(Environment(kDoubleVictimVariable));

    if (mode == doublemode::kHang) SleepForever();
    if (mode == doublemode::kBabble)
        for (;;) Chatter();
    if (mode == doublemode::kExitEarly) return 3;
    if (mode == doublemode::kSlow) ::usleep(1'500'000);
    if (mode == doublemode::kGrandchild || mode == doublemode::kOrphan) ForkGrandchild();

    Results results = NormalResults(request, hex);
    if (mode == doublemode::kPicture || mode == doublemode::kTwoPictures)
        results.AddPicture("Picture", 1, "bmp", TinyBitmap());
    if (mode == doublemode::kTwoPictures) results.AddPicture("MouseIcon", 2, "gif", TinyGif());
    if (mode == doublemode::kBadProperty) results.AddPicture("../../Evil<>|*", 1, "bmp", TinyBitmap());
    if (mode == doublemode::kBadVersion) results.Source.front() = "LibraryVersion 002";
    if (mode == doublemode::kLfOnly) results.LineEnd = "\n";
    if (mode == doublemode::kCrOnly) results.LineEnd = "\r";
    if (mode == doublemode::kHugeLine) results.Details = {"First line", std::string(100'000, 'X'), "Last line"};
    // One picture file, named 100,000 times in Details with as many Source lines.
    if (mode == doublemode::kFlood) {
        WriteFile("KORUGRAPHICFILE1.TMP", Bytes(TinyBitmap()));
        results.Details.insert(results.Details.end(), 100'000, "Picture: KORUGRAPHICFILE1.bmp");
        results.Source.insert(results.Source.end(), 100'000, "KORUGRAPHICFILE");
    }
    if (mode == doublemode::kNul) {
        // sizeof - 1 keeps the embedded NUL and drops only the terminating one.
        static constexpr char kDetail[] = "Control\0Data: ";
        static constexpr char kSource[] = "Caption         =   \"A\0B\"";
        results.Details = {std::string(kDetail, sizeof kDetail - 1) + hex};
        results.Source.push_back(std::string(kSource, sizeof kSource - 1));
    }
    if (mode == doublemode::kTraversal) PlantTraversal(results);
    // NoFiles skips both result files but still answers.
    if (mode != doublemode::kNoFiles) results.Write();

    if (mode == doublemode::kChatter) Chatter();
    Answer(mode == doublemode::kChatter);
    // Quit leaves without waiting for the end marker; Grandchild then never returns, while Orphan
    // ends normally and leaves its grandchild behind.
    if (mode == doublemode::kQuit) {
        ::close(STDIN_FILENO);
        return 0;
    }
    if (mode == doublemode::kGrandchild) SleepForever();
    AwaitEnd();
    return 0;
}
