#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>

namespace redere6 {

// The calls that set up an exchange with a library program, each answering as the system's call
// does (0 or a process id, else -1 with errno set). The system's by default; a test stands in for
// a system that fails one of them.
struct ExchangeCalls {
    // mkdirat of an exchange folder, or of the folder of the run's copy of the target, in the
    // exchange root; of the private folder that stands in for a temporary root that will not do.
    std::function<int(int rootFd, const char* name, mode_t mode)> MakeFolder = ::mkdirat;
    // fork of the process that becomes the program.
    std::function<pid_t()> Fork = ::fork;
};

}  // namespace redere6
