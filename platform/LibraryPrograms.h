#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace redere6 {

// The files one library program wrote into its private exchange folder, readable while the
// exchange lasts.
class ExchangeFiles {
public:
    virtual ~ExchangeFiles() = default;
    // The bytes of the regular file `name` directly inside the exchange folder, opened without
    // following a link. nullopt when `name` is not a bare file name, or the file is missing, is no
    // regular file or holds more than `cap` bytes.
    virtual std::optional<std::vector<std::uint8_t>> Read(std::string_view name, std::uint64_t cap) = 0;
};

// One conversation with a library program: the request goes to its standard input, the answer is
// awaited on its standard output, the results are read, then the end goes to its standard input.
struct ExchangeRequest {
    std::string Program;  // a name as Find gave it
    // The target's bytes as the run holds them, which the program reads: never the file on disk,
    // which may have changed since the run read it. The caller keeps them while the exchange lasts.
    std::span<const std::uint8_t> Target;
    // The bytes of the request, given the path the program reaches the target by: that of a file
    // of a fixed name in its exchange folder.
    std::function<std::string(const std::string& targetPath)> Request;
    std::string Answer;  // the bytes that say the results are written
    std::string End;     // the bytes that close the exchange
    // The most the wait for the answer may take, beside the folder's own deadline.
    std::chrono::milliseconds TimeLeft = std::chrono::milliseconds::max();
};

enum class ExchangeOutcome {
    Read,        // the program answered and its results were handed to the reader
    NotStarted,  // the program could not be started: it is gone, or the system runs no such program (see StartError)
    NoExchange,  // no folder will do for exchange folders (refused, as the root's notice says): not started
    Failed,      // the system failed while the exchange was set up: not started (see TakeFailure)
    Refused,     // the program may be written by others: it was not started
    NoAnswer,    // the program ended or closed its output without answering
    TimedOut,    // no answer before the deadline
    Aborted,     // the wait was ended by the caller
};

// What the user is told of a library program that is not started: the words of the notice's
// parentheses, and what the user may run so that it starts (a notice of its own after it; empty
// when nothing of theirs helps).
struct ProgramTrouble {
    std::string Reason;
    std::string Remedy;

    bool operator==(const ProgramTrouble&) const = default;
};

// A failure of the system at the Library folder: its opening or listing, or the setting up of an exchange
// (its folder, the target's copy in it, the program's start). `Verb` and `Path` say what failed
// ("create a library exchange folder in" /tmp), `Error` is the system's error number.
struct LibraryFailure {
    std::string Verb;
    std::string Path;
    int Error = 0;

    bool operator==(const LibraryFailure&) const = default;
};

// The verbs of LibraryFailure, by what failed; the path each takes follows it.
namespace libraryfailure {
inline constexpr char kOpen[] = "open";                                                   // the Library folder
inline constexpr char kList[] = "list";                                                   // the Library folder
inline constexpr char kExchangeFolder[] = "create a library exchange folder in";          // the exchange root
inline constexpr char kTargetCopy[] = "write the target's copy for library programs in";  // the exchange root
inline constexpr char kStart[] = "start library program";                                 // the program
}  // namespace libraryfailure

// Called while an exchange waits for its answer, a few times a second: false ends the wait.
using ExchangeWait = std::function<bool()>;
// Called once with the program's files when the answer came.
using ExchangeReader = std::function<void(ExchangeFiles&)>;

// The Library folder of a run: the library programs and event files it holds, listed once.
class LibraryPrograms {
public:
    virtual ~LibraryPrograms() = default;
    // The listed entry whose name equals `fileName` without regard to ASCII case, as listed;
    // nullopt when there is none or `fileName` is not a bare file name.
    virtual std::optional<std::string> Find(std::string_view fileName) const = 0;
    // The bytes of a listed file, read without following a link; nullopt when it cannot be read
    // or holds more than `cap` bytes.
    virtual std::optional<std::vector<std::uint8_t>> ReadListed(std::string_view listedName,
                                                                std::uint64_t cap) const = 0;
    // Runs one exchange with a listed program. Whatever its outcome, no process of it is left
    // once this returns, and its exchange folder is gone.
    virtual ExchangeOutcome Exchange(const ExchangeRequest& request, const ExchangeWait& wait,
                                     const ExchangeReader& read) = 0;
    // The system's error that kept the program of the last exchange whose outcome was NotStarted
    // from starting, as exec gave it (ENOEXEC, EACCES …; ENOENT for a program gone since the listing).
    virtual int StartError() const = 0;
    // Why that program did not start, in the user's words: by default the system's reason for
    // StartError, without a remedy.
    virtual ProgramTrouble WhyNotStarted() const;
    // The absolute path of a listed file, for a remedy that names it; nullopt when it is not
    // listed, or by default.
    virtual std::optional<std::string> PathOf(std::string_view listedName) const;
    // What the user is told about the folder (a folder or program refused), each once; taken
    // notices are not given again.
    virtual std::vector<std::string> TakeNotices() = 0;
    // The failure of the system that made the folder list nothing, or that ended the last exchange
    // as Failed; taken once.
    virtual std::optional<LibraryFailure> TakeFailure() = 0;
};

// A run without a Library folder: nothing is listed.
LibraryPrograms& NoLibraryPrograms();

}  // namespace redere6
