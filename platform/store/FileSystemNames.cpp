#include "platform/store/FileSystemNames.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/UniqueFd.h"

namespace redere6 {

namespace {

struct KnownFileSystem {
    std::uint32_t Magic;  // statfs's f_type
    const char* Name;
};

// File systems that keep no permissions of their own: every file shows the modes of the mount.
constexpr KnownFileSystem kWithoutPermissions[] = {
    {0x4d44, "FAT"},                  // MSDOS_SUPER_MAGIC: vfat, msdos
    {0x2011BAB0, "exFAT"},            // EXFAT_SUPER_MAGIC
    {0x5346544E, "NTFS"},             // NTFS_SB_MAGIC: ntfs
    {0x7366746E, "NTFS"},             // ntfs3
    {0x517B, "a network share"},      // SMB_SUPER_MAGIC
    {0xFF534D42, "a network share"},  // CIFS_SUPER_MAGIC
    {0xFE534D42, "a network share"},  // SMB2_SUPER_MAGIC
};

constexpr std::uint32_t kFuseMagic = 0x65735546;  // FUSE_SUPER_MAGIC: fuse and fuseblk alike

constexpr const char* kFuseBlockDevice = "a FUSE block device";

// More than any mount table holds: a read that goes on is no mount table.
constexpr std::size_t kMountTableCap = 16 << 20;

// The whole text of the file `name` inside the folder at `folder`, through `calls`; none when a
// call fails.
std::optional<std::string> ReadWhole(const PublishCalls& calls, const char* folder, const char* name, std::size_t cap) {
    const UniqueFd dir(calls.OpenChosenFolder(folder));
    if (!dir.Valid()) return std::nullopt;
    const UniqueFd fd(calls.OpenToRead(dir.Get(), name));
    if (!fd.Valid()) return std::nullopt;
    std::string text;
    std::vector<char> chunk(65536);
    while (text.size() < cap) {
        const ssize_t got = calls.ReadAt(fd.Get(), chunk.data(), chunk.size(), static_cast<off_t>(text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return text;
        text.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return text.substr(0, cap);
}

// The mount table escapes a space, tab, newline and backslash as \ and three octal digits.
std::string Unescaped(std::string_view field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && field.size() - i >= 4) {
            int value = 0;
            bool octal = true;
            for (std::size_t k = 1; k <= 3; ++k) {
                const char c = field[i + k];
                octal = octal && c >= '0' && c <= '7';
                value = value * 8 + (c - '0');
            }
            if (octal) {
                text += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, end - start));
        at = end;
    }
    return fields;
}

bool IsDevice(std::string_view field, unsigned major, unsigned minor) {
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos) return false;
    unsigned first = 0, second = 0;
    const char* end = field.data() + field.size();
    const auto a = std::from_chars(field.data(), field.data() + colon, first);
    const auto b = std::from_chars(field.data() + colon + 1, end, second);
    return a.ec == std::errc{} && a.ptr == field.data() + colon && b.ec == std::errc{} && b.ptr == end &&
           first == major && second == minor;
}

// The name of the FUSE mount of the file open as `fd`, when it keeps no permissions.
std::string NameOfFuseMount(const PublishCalls& calls, int fd) {
    struct stat info {};
    if (calls.StatusOpen(fd, &info) != 0) return {};
    const std::optional<std::string> table = ReadWhole(calls, "/proc/self", "mountinfo", kMountTableCap);
    if (!table) return {};
    const unsigned deviceMajor = major(info.st_dev), deviceMinor = minor(info.st_dev);
    const std::optional<MountEntry> mount = MountOfDevice(*table, deviceMajor, deviceMinor);
    if (!mount) return {};
    if (std::string name = NameOfFuseSubtype(mount->Type); !name.empty()) return name;
    if (mount->Type != "fuseblk") return {};
    // The device it names, as the mount table gives it: a name in /dev opened without following
    // a link. Another user than root may not read it: then what udev found on that device.
    const std::size_t slash = mount->Source.rfind('/');
    if (slash != std::string::npos && slash + 1 < mount->Source.size()) {
        const std::string folder = slash == 0 ? "/" : mount->Source.substr(0, slash);
        const std::optional<std::string> sector =
            ReadWhole(calls, folder.c_str(), mount->Source.substr(slash + 1).c_str(), 512);
        if (sector)
            if (std::string name = NameOfBootSector(*sector); !name.empty()) return name;
    }
    const std::string device = "b" + std::to_string(deviceMajor) + ":" + std::to_string(deviceMinor);
    if (const std::optional<std::string> udev = ReadWhole(calls, "/run/udev/data", device.c_str(), kMountTableCap))
        if (std::string name = NameOfUdevRecord(*udev); !name.empty()) return name;
    // The driver is one of a block device still: those keep no permissions (exFAT, NTFS).
    return kFuseBlockDevice;
}

}  // namespace

std::optional<MountEntry> MountOfDevice(std::string_view mountinfo, unsigned major, unsigned minor) {
    std::size_t at = 0;
    while (at < mountinfo.size()) {
        const std::size_t end = std::min(mountinfo.find('\n', at), mountinfo.size());
        const std::vector<std::string_view> fields = Fields(mountinfo.substr(at, end - at));
        at = end + 1;
        // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER-OPTIONS
        if (fields.size() < 3 || !IsDevice(fields[2], major, minor)) continue;
        for (std::size_t i = 6; i + 2 < fields.size(); ++i)
            if (fields[i] == "-") return MountEntry{Unescaped(fields[i + 1]), Unescaped(fields[i + 2])};
    }
    return std::nullopt;
}

namespace {

// The name of a file system that keeps no permissions by the type a driver or udev gives it.
std::string NameOfType(std::string_view type) {
    if (type == "exfat") return "exFAT";
    if (type == "ntfs" || type == "ntfs-3g" || type == "ntfs3") return "NTFS";
    if (type == "vfat" || type == "fat" || type == "msdos" || type == "fat32") return "FAT";
    return {};
}

}  // namespace

std::string NameOfFuseSubtype(std::string_view type) {
    for (const std::string_view prefix : {"fuseblk.", "fuse."})
        if (type.starts_with(prefix)) return NameOfType(type.substr(prefix.size()));
    return {};
}

std::string NameOfUdevRecord(std::string_view record) {
    constexpr std::string_view kType = "E:ID_FS_TYPE=";
    std::size_t at = 0;
    while (at < record.size()) {
        const std::size_t end = std::min(record.find('\n', at), record.size());
        const std::string_view line = record.substr(at, end - at);
        if (line.starts_with(kType)) return NameOfType(line.substr(kType.size()));
        at = end + 1;
    }
    return {};
}

std::string NameOfBootSector(std::string_view sector) {
    const auto at = [&](std::size_t offset, std::string_view text) {
        return sector.size() >= offset + text.size() && sector.substr(offset, text.size()) == text;
    };
    if (at(3, "EXFAT   ")) return "exFAT";
    if (at(3, "NTFS    ")) return "NTFS";
    if (at(82, "FAT32   ") || at(54, "FAT12   ") || at(54, "FAT16   ") || at(54, "FAT     ")) return "FAT";
    return {};
}

std::string NameWithoutPermissions(const PublishCalls& calls, int fd) {
    struct statfs info {};
    if (calls.FileSystemStatus(fd, &info) != 0) return {};
    const auto type = static_cast<std::uint32_t>(info.f_type);
    if (type == kFuseMagic) return NameOfFuseMount(calls, fd);
    for (const KnownFileSystem& known : kWithoutPermissions)
        if (type == known.Magic) return known.Name;
    return {};
}

std::string NameWithoutPermissionsAt(const PublishCalls& calls, const std::string& path) {
    const UniqueFd folder(calls.OpenChosenFolder(path.c_str()));
    if (!folder.Valid()) return {};
    return NameWithoutPermissions(calls, folder.Get());
}

}  // namespace redere6
