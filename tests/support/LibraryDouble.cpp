/*
 * Reads the double's log into one DoubleRun per start, copies the double into a Library folder,
 * and sets its environment variables for a scope. It also builds the request bytes the double
 * expects. ReadDoubleLog walks the log line by line, and a "pid" record opens a new run that later
 * records fill in. The request record is cut by its byte count rather than at a line end, because
 * it may hold a line end itself.
 */
#include "tests/support/LibraryDouble.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

std::string WholeFile(const std::string& path) {
    // A missing or unreadable file gives an empty string, so ReadDoubleLog returns no runs.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Splits "<word> <rest>" at the first blank.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) return {text, {}};
    return {text.substr(0, blank), text.substr(blank + 1)};
}

}  // namespace

std::vector<DoubleRun> ReadDoubleLog(const std::string& logPath) {
    const std::string log = WholeFile(logPath);
    std::vector<DoubleRun> runs;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t lineEnd = log.find('\n', at);
        if (lineEnd == std::string::npos) lineEnd = log.size();
        const auto [key, rest] = FirstWord(log.substr(at, lineEnd - at));
        if (key == "pid") runs.emplace_back();
        // A record before the first "pid" stops the reading, so such a log yields no runs.
        if (runs.empty()) break;
        DoubleRun& run = runs.back();
        if (key == "request") {
            // Counted bytes: the request may hold a line end.
            const auto [length, ignored] = FirstWord(rest);
            // Skips "request", a blank, the length digits and a blank. For "request 3 a\nb", start
            // lands on "a", count is 3, and the request is "a\nb".
            const std::size_t start = at + key.size() + 1 + length.size() + 1;
            const std::size_t count = std::stoul(length);
            run.Request = log.substr(start, count);
            // Parsing resumes after the counted bytes, so a line end inside the request is not
            // taken as a new record.
            lineEnd = start + count;
        } else if (key == "pid") {
            run.Pid = std::stol(rest);
        } else if (key == "pgid") {
            run.Pgid = std::stol(rest);
        } else if (key == "argv") {
            const auto [count, argv0] = FirstWord(rest);
            run.ArgCount = std::stoi(count);
            run.Argv0 = argv0;
        } else if (key == "cwd") {
            const auto [mode, path] = FirstWord(rest);
            // The mode is read in octal: "755" gives 0755, which is 493.
            run.CwdMode = static_cast<unsigned>(std::stoul(mode, nullptr, 8));
            run.Cwd = path;
        } else if (key == "fd") {
            const auto [number, target] = FirstWord(rest);
            // A second record for the same descriptor number replaces the first.
            run.Descriptors[std::stoi(number)] = target;
        } else if (key == "data") {
            run.DataHex = rest;
        } else if (key == "target") {
            std::istringstream fields(rest);
            // The mode is read in octal, then the stream switches back to decimal for the link
            // count and inode.
            fields >> run.TargetKind >> std::oct >> run.TargetMode >> std::dec >> run.TargetLinks >> run.TargetInode;
        } else if (key == "grandchild") {
            run.Grandchild = std::stol(rest);
        } else if (key == "end") {
            run.EndSeen = true;
        } else if (key == "bad-request") {
            run.BadRequest = true;
        }
        // This skips the '\n'. On a last line without one, `at` passes the end and the loop stops.
        at = lineEnd + 1;
    }
    return runs;
}

std::string LibraryDoublePath() { return REDERE6_LIBRARY_DOUBLE_PATH; }

std::string InstallLibraryDouble(const std::string& libraryFolder, const std::string& className) {
    std::error_code error;
    // Only a folder made here is given mode 0755; an existing folder keeps its rights.
    if (!fs::is_directory(libraryFolder, error)) {
        fs::create_directories(libraryFolder, error);
        if (error || ::chmod(libraryFolder.c_str(), 0755) != 0) return {};
    }
    const std::string program = libraryFolder + "/" + className + ".qvk";
    // An existing program of the same name is replaced.
    fs::copy_file(LibraryDoublePath(), program, fs::copy_options::overwrite_existing, error);
    if (error || ::chmod(program.c_str(), 0755) != 0) return {};
    return program;
}

DoubleEnvironment::DoubleEnvironment(const std::string& mode, const std::string& logPath,
                                     const std::string& victimPath) {
    const std::pair<const char*, const std::string*> settings[] = {
        {kDoubleModeVariable, &mode}, {kDoubleLogVariable, &logPath}, {kDoubleVictimVariable, &victimPath}};
    for (const auto& [name, value] : settings) {
        const char* before = std::getenv(name);
        // An unset variable is kept as nullopt, so the destructor unsets it again rather than
        // setting it empty.
        former_[name] = before ? std::optional<std::string>(before) : std::nullopt;
        // An empty value unsets the variable rather than setting it to an empty string.
        if (value->empty())
            ::unsetenv(name);
        else
            ::setenv(name, value->c_str(), 1);
    }
}

DoubleEnvironment::~DoubleEnvironment() {
    for (const auto& [name, value] : former_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

std::string LibraryRequest(const std::string& targetPath, unsigned long position, bool showOffsets) {
    // For ("/t/a.exe", 12, true), the request is "%/t/a.exe#12@Y" followed by 0xFF.
    return "%" + targetPath + "#" + std::to_string(position) + "@" + (showOffsets ? "Y" : "N") + "\xFF";
}

}  // namespace testsupport
