#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/PublishCalls.h"

namespace redere6 {

// Which run made a run folder: the host and the boot it ran in, its process (the number, and the
// time it started, which tells a number used again apart) and the run's number within the process.
// A run folder carries it as the name of an empty file inside it, given before the folder gets its
// name, so a run folder is never seen without it and its name needs no sync of its own.
struct RunMark {
    std::string Host;  // the host's name, bytes other than letters, digits and '-' written as %XX
    std::string Boot;  // the kernel's boot id; empty when it could not be read
    pid_t Process = 0;
    std::uint64_t Started = 0;  // clock ticks after boot, as /proc gives them; 0 when unknown
    std::uint64_t Run = 0;
    bool operator==(const RunMark&) const = default;
};

// The name that carries a mark: ".redere6-run.PID.STARTED.RUN.BOOT.HOST".
std::string RunMarkName(const RunMark& mark);

// The mark `name` carries, when it is such a name.
std::optional<RunMark> RunMarkOfName(std::string_view name);

// Whether the run a mark names has ended, as far as this process can tell: it has when it ran in
// another boot of this host, or its process is gone or is another one of the same number; a run
// of this very process has when it is no longer held. On another host, or where this host's boot
// or a process's start cannot be read, it cannot be told.
struct RunLife {
    enum class Status { Ended, Going, Unknown };
    Status State = Status::Unknown;
    std::string Why;  // for Going and Unknown: why the folder stays, as the user is told
};
RunLife LifeOfRun(const RunMark& mark);

// A run folder's run as its marks tell it; Empty when the folder holds nothing at all.
struct RunFolderLife {
    enum class Status { Ended, Going, Unknown, Empty };
    Status State = Status::Unknown;
    std::string Why;
    std::string MarkName;  // the name that carries its mark, when it has one
};
RunFolderLife LifeOfRunFolder(int runFd, const PublishCalls& calls = SystemPublishCalls());

// Removes the folders named by the mark of a run that has ended from the folder open as `folderFd`:
// the run folders a run killed while it made one left under their temporary name.
void SweepLeftRunFolders(int folderFd, const PublishCalls& calls = SystemPublishCalls());

// A run of this process: its mark, and known to be going until it is let go.
class OwnRun {
public:
    OwnRun();
    ~OwnRun();
    OwnRun(OwnRun&& other) noexcept;
    OwnRun& operator=(OwnRun&&) = delete;
    OwnRun(const OwnRun&) = delete;
    OwnRun& operator=(const OwnRun&) = delete;

    const RunMark& Mark() const { return mark_; }
    const std::string& MarkName() const { return name_; }

private:
    RunMark mark_;
    std::string name_;
    bool held_ = true;
};

// The start of process `pid` in clock ticks after boot; none when /proc cannot tell (errno set,
// ENOENT when no such process lives) or it is a zombie, whose run has ended.
std::optional<std::uint64_t> ProcessStart(pid_t pid);

// This host's mark of a run: its name, its boot, this process and its start (Run left 0).
const RunMark& ThisProcessMark();

}  // namespace redere6
