#pragma once

#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ExchangeCalls.h"
#include "platform/LibraryPrograms.h"
#include "platform/UniqueFd.h"

namespace redere6 {

// How long a program's process group is given to end before it is told to, and before it is made to.
struct EndingGraces {
    std::chrono::milliseconds Exit{1000};  // after its input is closed, before SIGTERM
    std::chrono::milliseconds Term{1000};  // after SIGTERM, before SIGKILL
};

// Why a program was not started: the system's error, and whether exec refused the program itself
// (no program the system runs: not executable, no #! line it knows, its interpreter missing, gone)
// rather than the system failing to make its process. A program being written meanwhile (ETXTBSY)
// is no refusal: it is busy only while its update lasts.
struct StartFailure {
    int Error = 0;
    bool ProgramRefused = false;
    bool Busy() const { return Error == ETXTBSY; }
};

// One running library program in a process group of its own: its standard input and output are
// pipes held here, its standard error is /dev/null, and it holds no other descriptor of ours.
// When this goes away, no process of its group is left.
class LibraryProcess {
public:
    // Starts `program` (an absolute path, argv {program}) in `workFolder`, its process made by
    // `calls`; null, with `failure` set, when it cannot be started.
    static std::unique_ptr<LibraryProcess> Start(const std::string& program, const std::string& workFolder,
                                                 EndingGraces graces, const ExchangeCalls& calls,
                                                 StartFailure& failure);
    ~LibraryProcess();
    LibraryProcess(const LibraryProcess&) = delete;
    LibraryProcess& operator=(const LibraryProcess&) = delete;

    pid_t Pid() const { return pid_; }

    enum class Waited { Answered, Ended, TimedOut, Aborted };
    // Writes `request` to the program while it waits for `answer` among the bytes the program
    // writes, until `deadline`; `wait` is called between polls, at least every 100 ms.
    Waited Await(std::string_view request, std::string_view answer, std::chrono::steady_clock::time_point deadline,
                 const ExchangeWait& wait);
    // Writes what fits at once and closes the program's input; a program that is gone is no failure.
    void SendAndClose(std::string_view bytes);
    // Closes both pipes, gives the group its graces, then SIGTERM, then SIGKILL, and reaps every
    // process of the group. Idempotent.
    void End();

private:
    LibraryProcess(pid_t pid, UniqueFd input, UniqueFd output, EndingGraces graces);
    bool ProgramExited() const;
    // Reads what is waiting; true when the answer has been seen.
    bool Drain(std::string_view answer, bool& closed);
    bool ReapGroupUntil(std::chrono::steady_clock::time_point until) const;

    pid_t pid_;
    UniqueFd input_;   // the program's standard input
    UniqueFd output_;  // the program's standard output
    EndingGraces graces_;
    std::string tail_;  // the last bytes read, as long as a split answer needs
    bool ended_ = false;
};

}  // namespace redere6
