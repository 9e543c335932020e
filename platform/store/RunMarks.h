#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Look.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

// A namespace of the kernel by its identity (device and inode of its file in /proc/PID/ns); zero
// for a kind of namespace the kernel has none of.
struct NamespaceId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const NamespaceId&) const = default;
};

// Which run made a run folder, so that a judge can tell whether it has ended or know it cannot: the
// boot of the kernel it ran on and the machine that booted it, the PID and time namespaces it ran
// in, its process as the /proc of that PID namespace shows it (the number, and the start that tells
// a number used again apart) and the run's number within the process. Host names are only said:
// machines and containers share them. A run folder carries it as the name of an empty file inside
// it, given before the folder gets its name, so a run folder is never seen without it and its name
// needs no sync of its own.
struct RunMark {
    std::string Host;  // the host's name, bytes other than letters, digits and '-' written as %XX
    std::string Boot;  // the kernel's boot id
    NamespaceId Pids;
    NamespaceId Times;  // zero where the kernel has no time namespaces
    pid_t Process = 0;
    std::uint64_t Started = 0;  // clock ticks after boot, as /proc gives them; 0: the run could not tell
    std::uint64_t Run = 0;
    // A mark an earlier version wrote (".redere6-run.PID.STARTED.RUN.BOOT.HOST"): it names no
    // namespace, so a process it names may be another one of the same number in another namespace.
    bool Earlier = false;
    // The machine, by a keyed hash of its id (MachineKey), never the id itself; empty where the mark
    // names no machine: one whose id could not be read, and the form before the machine was named
    // (".redere6-run.PID.STARTED.RUN.BOOT.PIDNS.TIMENS.HOST").
    std::string Machine;
    bool operator==(const RunMark&) const = default;
};

// The name that carries a mark:
// ".redere6-run.PID.STARTED.RUN.BOOT.MACHINE.PIDNS.TIMENS.HOST", each namespace as "DEVICE-INODE",
// the machine "k" and its keyed hash, or "none" where the mark names none.
std::string RunMarkName(const RunMark& mark);

// The mark `name` carries, when it is such a name (this version's or an earlier one's). The form
// before this one named the machine by its id in the clear (32 hex digits): read, that id becomes
// its keyed hash, so the mark is judged as this version's.
std::optional<RunMark> RunMarkOfName(std::string_view name);

// A machine by its id (/etc/machine-id, 32 lowercase hex digits), as a run mark names it: the first
// 128 bits of the HMAC-SHA256 of this tool's fixed application id keyed by the machine id, as
// systemd derives an application's own id of a machine (sd_id128_get_machine_app_specific), in 32
// hex digits. machine-id(5) asks that the id itself never leave the machine, and run marks stand
// in output folders that users pass on.
std::string MachineKey(std::string_view machineId);

// This process's mark of a run (Run left 0), read through `calls`. Where it cannot be read whole
// (a read of /proc fails, or the /proc mounted here is another PID namespace's, as in a namespace
// made without its own /proc), the mark names the process by its number alone and says so by a
// start of 0, and `Untold` says why: such a run makes no run folder, which no run could tell ended.
// A machine id that cannot be read (missing, a link, any failure, no id in it) leaves the machine
// unnamed, `Unnamed` saying why: a run of this machine's other boots cannot be told ended then.
struct OwnMarkReading {
    RunMark Mark;
    std::string Untold;
    std::optional<StoreFailure> UntoldRead;  // the read that failed, when one did
    std::string Unnamed;
};
OwnMarkReading ReadOwnMark(const PublishCalls& calls = SystemPublishCalls());

// Whether the run a mark names has ended, as far as this process can tell through `calls`: a run of
// this very process has when it is no longer held; another run of this boot and these namespaces
// has when its process is gone (/proc/PID answers ENOENT), has exited or is another one of the
// same number; a run of this boot in another PID or time namespace (a container, a sandbox) has
// once no process of the machine runs in that namespace any more, as a listing of /proc/*/ns shows
// it to a process that sees every process there could be in it (one of the machine's first PID
// namespace, or of the run's own), a process whose link it may not look at counting as one of its
// own PID namespace only where its status lists it under one pid; a run of another boot of this
// machine (the same machine) has, the machine having booted again since. A run of another machine
// (a share mounted on two), of another boot where either mark names no machine, of a namespace
// still in use or one this process cannot see whole, an earlier version's mark, and any read of
// /proc that fails otherwise cannot be told.
struct RunLife {
    enum class Status { Ended, Going, Unknown };
    Status State = Status::Unknown;
    std::string Why;  // for Going and Unknown: why the folder stays, as the user is told
    // For Unknown: the run that can tell, and so complete what the folder holds ("a run on that
    // machine"); empty when no run can.
    std::string Completes;
};
RunLife LifeOfRun(const RunMark& mark, const PublishCalls& calls = SystemPublishCalls());

// A run folder's run as its marks tell it; Empty when the folder holds nothing at all.
struct RunFolderLife {
    enum class Status { Ended, Going, Unknown, Empty };
    Status State = Status::Unknown;
    std::string Why;
    std::string Completes;  // as RunLife's
    std::string MarkName;   // the name that carries its mark, when it has one
};
RunFolderLife LifeOfRunFolder(int runFd, const PublishCalls& calls = SystemPublishCalls());

// Removes the folders named by the mark of a run that has ended from the folder open as `folderFd`:
// the run folders a run killed while it made one left under their temporary name.
void SweepLeftRunFolders(int folderFd, const PublishCalls& calls = SystemPublishCalls());

// A run of this process: its mark, and known to be going until it is let go.
class OwnRun {
public:
    // `mark` is this process's own, told whole (ReadOwnMark).
    explicit OwnRun(RunMark mark);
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

// The start of process `pid` of the /proc mounted here, in clock ticks after boot as this process's
// time namespace shows it: absent when its /proc folder answers ENOENT or the whole process has
// exited (a zombie not yet reaped), failed with the system's error when /proc cannot tell.
Look<std::uint64_t> ProcessStart(pid_t pid, const PublishCalls& calls = SystemPublishCalls());

}  // namespace redere6
