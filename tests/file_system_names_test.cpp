// A file system that keeps no permissions is told by name, the kernel's own drivers by statfs and
// FUSE's by the mount table (read through the store's seam): its subtype, else for a block device's
// mount (fuseblk, as mount.exfat-fuse and ntfs-3g mount) the signature of the device it names, else
// udev's record of that device.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/FileSystemNames.h"
#include "tests/PlantedEntries.h"

namespace {

using namespace redere6;
using namespace testplant;

// The seam reports this statfs type unless a test sets another; the tests treat it as FUSE's.
constexpr long kFuse = 0x65735546;

TEST(FileSystemNames, TheMountTableGivesTheMountOfADeviceWithItsTypeAndSource) {
    // Each line has fields before " - " and after it: the third field is major:minor, and after
    // the separator come the type and the source; in these lines \040 is a space and \134 a
    // backslash, so 8:17's source reads "/dev/disk by\name".
    const std::string table =
        "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
        "45 27 7:0 / /media/stick\\040one rw,nosuid - fuseblk /dev/loop0 rw,user_id=0,allow_other\n"
        "46 27 0:51 / /mnt/ssh rw master:3 shared:9 - fuse.sshfs me@host:/ rw\n"
        "47 27 8:17 / /media/disk rw - fuseblk /dev/disk\\040by\\134name rw\n"
        "48 27 8:18 / /broken rw\n";
    struct Case {
        unsigned Major, Minor;
        const char* Type;
        const char* Source;
    };
    const Case cases[] = {
        {259, 2, "ext4", "/dev/nvme0n1p2"},
        {7, 0, "fuseblk", "/dev/loop0"},
        {0, 51, "fuse.sshfs", "me@host:/"},
        {8, 17, "fuseblk", "/dev/disk by\\name"},
    };
    for (const Case& c : cases) {
        const auto mount = MountOfDevice(table, c.Major, c.Minor);
        ASSERT_TRUE(mount.has_value()) << c.Major << ":" << c.Minor;
        EXPECT_EQ(mount->Type, c.Type);
        EXPECT_EQ(mount->Source, c.Source);
    }
    // The 8:18 line has no " - ", so it gives no type or source.
    EXPECT_FALSE(MountOfDevice(table, 8, 18).has_value()) << "a line without its separator names nothing";
    EXPECT_FALSE(MountOfDevice(table, 7, 1).has_value());
    // Major and minor numbers are matched separately, so 25:92 does not match 259:2 even though
    // their digits run together the same.
    EXPECT_FALSE(MountOfDevice(table, 25, 92).has_value()) << "259:2 is not 25:92";
}

TEST(FileSystemNames, ASubtypeOrABootSectorNamesTheFileSystemsThatKeepNoPermissions) {
    const std::pair<const char*, const char*> subtypes[] = {
        {"fuseblk.exfat", "exFAT"},
        {"fuse.exfat", "exFAT"},
        {"fuseblk.ntfs-3g", "NTFS"},
        {"fuseblk.ntfs", "NTFS"},
        {"fuse.vfat", "FAT"},
        {"fuse.sshfs", ""},
        {"fuseblk", ""},
        {"exfat", ""},
    };
    // Only a FUSE type with a known subtype gives a name; the bare fuseblk and the kernel's own
    // "exfat" type give "".
    for (const auto& [type, name] : subtypes) EXPECT_EQ(NameOfFuseSubtype(type), name) << type;

    // A sector is 512 zero bytes with the text placed at the offset given.
    const auto sector = [](std::size_t at, std::string text) {
        std::string bytes(512, '\0');
        bytes.replace(at, text.size(), text);
        return bytes;
    };
    // The signatures sit at offsets 3, 54 and 82; three bytes are no sector at all, and one wrong
    // character at the end of "EXFAT   " gives no name.
    const std::pair<std::string, const char*> sectors[] = {
        {sector(3, "EXFAT   "), "exFAT"},
        {sector(3, "NTFS    "), "NTFS"},
        {sector(82, "FAT32   "), "FAT"},
        {sector(54, "FAT16   "), "FAT"},
        {sector(54, "FAT12   "), "FAT"},
        {sector(56, "EXT4"), ""},
        {"EXF", ""},
        {sector(3, "EXFAT  X"), ""},
    };
    for (const auto& [bytes, name] : sectors) EXPECT_EQ(NameOfBootSector(bytes), name) << name;

    // The name comes from ID_FS_TYPE on any line of the record, with or without a final newline; a
    // record without it names nothing.
    const std::pair<const char*, const char*> records[] = {
        {"S:disk/by-uuid/1234\nE:ID_FS_TYPE=exfat\nE:ID_FS_UUID=1234\n", "exFAT"},
        {"E:ID_FS_TYPE=vfat", "FAT"},
        {"E:ID_FS_TYPE=ext4\n", ""},
        {"E:ID_FS_USAGE=filesystem\n", ""},
    };
    for (const auto& [record, name] : records) EXPECT_EQ(NameOfUdevRecord(record), name) << record;
}

// A FUSE mount seen through the seam: statfs says FUSE, /proc/self/mountinfo and /dev are folders
// of the test's, and the folder looked at lies on the device the table names.
struct FuseSeam {
    TempFolder Temp;
    std::string Proc = Temp.Path() + "/proc", Dev = Temp.Path() + "/dev", Udev = Temp.Path() + "/udev",
                Folder = Temp.Path() + "/stick";
    long Type = kFuse;
    int StatfsError = 0;
    // The calls start as the system's own, and the constructor replaces two of them.
    PublishCalls Calls = SystemPublishCalls();

    FuseSeam() {
        for (const std::string& made : {Proc, Dev, Udev, Folder}) ::mkdir(made.c_str(), 0755);
        // This reports Type in f_type, or fails with StatfsError placed in errno when that is set.
        Calls.FileSystemStatus = [this](int, struct statfs* info) {
            if (StatfsError != 0) {
                errno = StatfsError;
                return -1;
            }
            *info = {};
            info->f_type = Type;
            return 0;
        };
        const auto system = Calls.OpenChosenFolder;
        // Only /proc/self, /dev and /run/udev/data are sent to the test's folders; any other path
        // is opened as asked.
        Calls.OpenChosenFolder = [this, system](const char* path) {
            const std::string asked = path;
            if (asked == "/proc/self") return system(Proc.c_str());
            if (asked == "/dev") return system(Dev.c_str());
            if (asked == "/run/udev/data") return system(Udev.c_str());
            return system(path);
        };
    }
    // The mount table with the folder's own device as a mount of `type` from `source`; udev's record
    // of that device, when given.
    void Mount(const std::string& type, const std::string& source, const std::string& udev = {}) {
        struct stat info {};
        // The real device of the temp folder goes into the table, so the listed mount is the
        // device the folder lies on.
        ASSERT_EQ(::stat(Folder.c_str(), &info), 0);
        // The udev record is written under the name b<major>:<minor>, and only when one is given.
        if (!udev.empty())
            WriteFile(Udev + "/b" + std::to_string(major(info.st_dev)) + ":" + std::to_string(minor(info.st_dev)),
                      udev);
        WriteFile(Proc + "/mountinfo", "22 1 1:1 / / rw - ext4 /dev/sda1 rw\n45 27 " +
                                           std::to_string(major(info.st_dev)) + ":" +
                                           std::to_string(minor(info.st_dev)) + " / /media/stick rw - " + type + " " +
                                           source + " rw,allow_other\n");
    }
    std::string Name() const { return NameWithoutPermissionsAt(Calls, Folder); }
};

TEST(FileSystemNames, AFuseMountIsNamedByItsSubtypeElseByTheDeviceItNames) {
    std::string exfat(512, '\0');
    exfat.replace(3, 8, "EXFAT   ");
    std::string ntfs(512, '\0');
    ntfs.replace(3, 8, "NTFS    ");
    struct Case {
        const char* Name;
        std::string Type, Source;
        std::string Device;  // written at /dev/loop7 when not empty
        std::string Told;
        std::string Udev;  // udev's record of the device
    };
    // An empty Device leaves /dev/loop7 unwritten, so it cannot be read; "stick" is a source that
    // is not a path, so no device is read from it.
    const Case cases[] = {
        {"exFAT through mount.exfat-fuse", "fuseblk", "/dev/loop7", exfat, "exFAT"},
        {"NTFS through ntfs-3g", "fuseblk", "/dev/loop7", ntfs, "NTFS"},
        {"a subtype in the table", "fuseblk.exfat", "/dev/loop7", "", "exFAT"},
        {"a device that cannot be read", "fuseblk", "/dev/loop7", "", "a FUSE block device"},
        {"a device of an unknown signature", "fuseblk", "/dev/loop7", std::string(512, 'x'), "a FUSE block device"},
        {"a source that is no path", "fuseblk", "stick", exfat, "a FUSE block device"},
        {"a FUSE mount that is no block device's", "fuse.sshfs", "me@host:/", exfat, ""},
        {"a device only udev names", "fuseblk", "/dev/loop7", "", "exFAT", "E:ID_FS_TYPE=exfat\n"},
        {"a device whose signature outweighs udev", "fuseblk", "/dev/loop7", ntfs, "NTFS", "E:ID_FS_TYPE=exfat\n"},
    };
    for (const Case& c : cases) {
        // A fresh seam for each case gives it its own folders and table.
        FuseSeam seam;
        seam.Mount(c.Type, c.Source, c.Udev);
        if (!c.Device.empty()) WriteFile(seam.Dev + "/loop7", c.Device);
        EXPECT_EQ(seam.Name(), c.Told) << c.Name;
    }
}

TEST(FileSystemNames, TheKernelsDriversByStatfsAndAFailedLookNamesNothing) {
    const std::pair<long, const char*> types[] = {
        {0x2011BAB0, "exFAT"}, {0x4d44, "FAT"}, {0x7366746E, "NTFS"}, {0xFF534D42, "a network share"}, {0xEF53, ""}};
    for (const auto& [type, name] : types) {
        FuseSeam seam;
        // Only the type changes and no mount table is written, so these file systems are named
        // from statfs alone.
        seam.Type = type;
        EXPECT_EQ(seam.Name(), name) << std::hex << type;
    }
    FuseSeam failing;
    failing.StatfsError = EIO;
    EXPECT_EQ(failing.Name(), "") << "statfs failed";
    FuseSeam noTable;
    // The FUSE type is reported but no mountinfo exists, so the mount cannot be looked up and
    // nothing is named.
    EXPECT_EQ(noTable.Name(), "") << "no mount table to read";
    FuseSeam unlisted;
    WriteFile(unlisted.Proc + "/mountinfo", "22 1 1:1 / / rw - ext4 /dev/sda1 rw\n");
    EXPECT_EQ(unlisted.Name(), "") << "the device is in no line of the table";
}

}  // namespace
