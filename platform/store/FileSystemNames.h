#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/store/PublishCalls.h"

namespace redere6 {

// The name of the file system the file open as `fd` lies on ("exFAT", "FAT", "NTFS", "a network
// share"), when it is one known to keep no permissions (every file shows the modes of the mount);
// empty otherwise, and when a look fails. The kernel's own drivers are told by statfs. A FUSE
// mount is told by the mount table (/proc/self/mountinfo): by its subtype ("fuseblk.exfat"), else,
// for one on a block device (fuseblk, as mount.exfat-fuse and ntfs-3g mount, which give none), by
// the signature of the device it names, else (another user than root may not read the device) by
// the type udev found on it (/run/udev/data), else as "a FUSE block device". Every call goes
// through `calls`.
std::string NameWithoutPermissions(const PublishCalls& calls, int fd);

// NameWithoutPermissions of the folder at `path`, links followed.
std::string NameWithoutPermissionsAt(const PublishCalls& calls, const std::string& path);

// A mount of the mount table: its type ("fuseblk", "fuse.sshfs") and source ("/dev/sdb1").
struct MountEntry {
    std::string Type;
    std::string Source;
};

// The first mount of the device `major`:`minor` in the text of a mountinfo file; none when it
// names none.
std::optional<MountEntry> MountOfDevice(std::string_view mountinfo, unsigned major, unsigned minor);

// The name of a file system that keeps no permissions by a FUSE mount's subtype ("fuseblk.exfat",
// "fuse.ntfs-3g"); empty for any other type.
std::string NameOfFuseSubtype(std::string_view type);

// The name of a file system that keeps no permissions by the first sector of its device (exFAT,
// NTFS, FAT); empty for any other.
std::string NameOfBootSector(std::string_view sector);

// The name of a file system that keeps no permissions by udev's record of its device
// ("E:ID_FS_TYPE=exfat"); empty for any other.
std::string NameOfUdevRecord(std::string_view record);

}  // namespace redere6
