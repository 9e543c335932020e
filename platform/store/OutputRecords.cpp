/*
 * Writes and reads the tool's text records: the written, publish and owner kinds. RecordText emits
 * a header with this build's version for the kind, the hex target name, one line for each name
 * with an optional stamp, kept lines for a publish record, a path line for an owner record, and an
 * END line. ParseRecord splits the text into whole lines, checks the header, version range, target
 * and end, then sends owner records to OwnerRecordOf. Other kinds have each line parsed into a
 * name with its stamp or a kept copy, and the result is refused unless NamesEachFileOnce accepts
 * it. IsOfNewerVersion reads the header alone, to tell a later record from a damaged one.
 */
#include "platform/store/OutputRecords.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <vector>

#include "platform/AsciiCase.h"
#include "platform/BareFileName.h"
#include "platform/store/PublishPlan.h"

namespace redere6 {

namespace {

// The last line; a record cut short before it reads as none.
constexpr std::string_view kEndLine = "END";

// "REDERE6 WRITTEN " ...: the header up to its version.
std::string HeaderStartOf(RecordKind kind) {
    // Owner, and any value outside the three kinds, falls through to the owner header.
    switch (kind) {
        case RecordKind::Written: return "REDERE6 WRITTEN ";
        case RecordKind::Publish: return "REDERE6 PUBLISH ";
        case RecordKind::Owner: break;
    }
    return "REDERE6 OWNER ";
}

int VersionWritten(RecordKind kind) {
    // Same pattern: Written and any other value get kRecordVersion.
    switch (kind) {
        case RecordKind::Publish: return kPublishRecordVersion;
        case RecordKind::Owner: return kOwnerRecordVersion;
        case RecordKind::Written: break;
    }
    return kRecordVersion;
}

// The line of an owner record that names its target's path.
constexpr std::string_view kPathLine = "path ";

std::string HeaderOf(RecordKind kind) { return HeaderStartOf(kind) + std::to_string(VersionWritten(kind)); }

// All the digits must be used and the value must fit 64 bits. from_chars takes no sign and no
// "0x", so "12x", "-1" and "" each give none.
std::optional<std::uint64_t> NumberOf(std::string_view digits, int base) {
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

// The version the header line gives a record of that kind; none when it is no such header.
std::optional<std::uint64_t> VersionOf(RecordKind kind, std::string_view header) {
    // For example "REDERE6 PUBLISH 5" gives 5, and "REDERE6 PUBLISH " with no digits gives none.
    const std::string start = HeaderStartOf(kind);
    if (!header.starts_with(start)) return std::nullopt;
    const std::string_view digits = header.substr(start.size());
    // "2" and never "02": a version is written one way only.
    if (digits.starts_with('0')) return std::nullopt;
    return NumberOf(digits, 10);
}

// "SIZE\tCHECKSUM" after a name.
std::optional<FileStamp> StampOf(std::string_view text) {
    // Split at the first tab only. A further tab stays in the checksum part and fails there, so
    // "12\t1f" gives size 12 with checksum 0x1f.
    const std::size_t tab = text.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    const auto size = NumberOf(text.substr(0, tab), 10);
    const auto checksum = NumberOf(text.substr(tab + 1), 16);
    if (!size || !checksum) return std::nullopt;
    return FileStamp{*size, *checksum};
}

std::string HexNumber(std::uint64_t number) {
    // Sixteen hex digits hold any 64-bit value, and to_chars writes them in lowercase.
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number, 16);
    return std::string(digits, end);
}

std::string Hex(std::string_view bytes) {
    // Two lowercase digits a byte, high half first: byte 0x2f gives "2f".
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

std::optional<std::string> FromHex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // Only an even count of lowercase digits is read back, the only form Hex writes; an empty text
    // gives an empty string.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// The marker of a kept copy's line in a publish record: no name of a file starts with ".".
constexpr std::string_view kKeptLine = ".kept\t";

std::string_view WhyWord(KeptEdit::Why why) {
    switch (why) {
        case KeptEdit::Why::Edited: return "edited";
        case KeptEdit::Why::NotWritten: return "not-written";
        case KeptEdit::Why::Unreadable: break;
    }
    return "unreadable";
}

std::optional<KeptEdit::Why> WhyOf(std::string_view word) {
    // Tries each of the three reasons in turn; any other word gives none.
    for (const KeptEdit::Why why : {KeptEdit::Why::Edited, KeptEdit::Why::NotWritten, KeptEdit::Why::Unreadable})
        if (word == WhyWord(why)) return why;
    return std::nullopt;
}

// "-" for a copy whose checksum could not be taken.
constexpr std::string_view kNoChecksum = "-";

std::string KeptLine(const RecordedKeep& keep) {
    // Eight tab-separated fields after the marker. The read error is in hex, so a tab or newline
    // inside it cannot split the line.
    return std::string(kKeptLine) + keep.Edit.Name + "\t" + keep.Edit.KeptAs + "\t" +
           std::string(WhyWord(keep.Edit.Reason)) + "\t" + std::to_string(keep.Size) + "\t" +
           (keep.Checksum ? HexNumber(*keep.Checksum) : std::string(kNoChecksum)) + "\t" +
           std::to_string(keep.ModifiedSeconds) + "\t" + std::to_string(keep.ModifiedNanoseconds) + "\t" +
           Hex(keep.Edit.ReadError) + "\n";
}

// Signed, for times, which may be negative; the same whole-text and empty rules as NumberOf.
std::optional<std::int64_t> SignedOf(std::string_view digits) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

bool IsRunFileName(std::string_view name) { return IsBareFileName(name) && !name.starts_with('.'); }

// The kept copy a line (after its marker) of a record of `version` names; none when it is not one
// whole. A line of version 4 names the file by its device and inode too, which a remount changes:
// they are passed by.
std::optional<RecordedKeep> KeptOf(std::string_view line, std::uint64_t version) {
    std::vector<std::string_view> fields;
    // Each tab ends a field, and empty fields are kept, so a line with n tabs gives n + 1 fields.
    for (std::size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
        fields.push_back(line.substr(0, tab));
    fields.push_back(line);
    // Nine fields, with device and inode at 3 and 4. They must be numbers; they are then dropped,
    // and "-" is put in as the checksum. That turns "name, kept, why, dev, inode, size, sec, ns,
    // err" into the current eight.
    if (version == 4) {
        if (fields.size() != 9 || !NumberOf(fields[3], 10) || !NumberOf(fields[4], 10)) return std::nullopt;
        fields.erase(fields.begin() + 3, fields.begin() + 5);
        fields.insert(fields.begin() + 4, kNoChecksum);
    }
    if (fields.size() != 8) return std::nullopt;
    const auto why = WhyOf(fields[2]);
    const auto size = NumberOf(fields[3], 10);
    // "-" means no checksum; anything else must parse as hex, or the check below refuses the line.
    const auto checksum = fields[4] == kNoChecksum ? std::optional<std::uint64_t>() : NumberOf(fields[4], 16);
    const auto seconds = SignedOf(fields[5]), nanoseconds = SignedOf(fields[6]);
    const auto readError = FromHex(fields[7]);
    if (!IsRunFileName(fields[0]) || !IsRunFileName(fields[1]) || !why || !size ||
        (fields[4] != kNoChecksum && !checksum) || !seconds || !nanoseconds || !readError)
        return std::nullopt;
    return RecordedKeep{KeptEdit{std::string(fields[0]), std::string(fields[1]), *why, *readError}, *size, checksum,
                        *seconds, *nanoseconds};
}

// Whether the record names each file once, and keeps each file aside under a kept name of its own
// that names no other file of the record: a damaged record could otherwise have a completion remove
// or move the very file it keeps.
bool NamesEachFileOnce(const OutputRecord& record) {
    const std::set<std::string> names(record.Names.begin(), record.Names.end());
    // The set drops repeats, so a smaller set means a name was listed twice.
    if (names.size() != record.Names.size()) return false;
    std::set<std::string> keptNames;
    std::vector<std::string_view> keptAs;
    const auto taken = [&](std::string_view name) {
        // Compared ignoring ASCII case: "A.txt" and "a.txt" count as one name, as on a case-blind
        // file system.
        return std::any_of(keptAs.begin(), keptAs.end(),
                           [&](std::string_view other) { return EqualIgnoringAsciiCase(other, name); }) ||
               std::any_of(record.Names.begin(), record.Names.end(),
                           [&](std::string_view other) { return EqualIgnoringAsciiCase(other, name); });
    };
    for (const RecordedKeep& keep : record.Kept) {
        // Refused when KeptIndexOf gives 0 for the pair, when an earlier line already kept the
        // same name, or when the kept name clashes with an earlier kept name or a published name.
        if (KeptIndexOf(keep.Edit.KeptAs, keep.Edit.Name) == 0 || !keptNames.insert(keep.Edit.Name).second ||
            taken(keep.Edit.KeptAs))
            return false;
        keptAs.push_back(keep.Edit.KeptAs);
    }
    return true;
}

// An owner record's lines (header, target and end checked): before version 4 none between the
// target and the end, from version 4 the path alone.
std::optional<OutputRecord> OwnerRecordOf(const std::vector<std::string_view>& lines, std::uint64_t version) {
    // Header, target and END, with the path line between target and END from version 4.
    const std::size_t count = version >= 4 ? 4 : 3;
    if (lines.size() != count) return std::nullopt;
    // Skips the 7 characters of "target ", which the caller has already checked.
    const auto target = FromHex(lines[1].substr(7));
    if (!target) return std::nullopt;
    // Checksummed from version 3, as in the other kinds.
    OutputRecord record{*target, {}, {}, version >= 3};
    if (version < 4) return record;
    if (!lines[2].starts_with(kPathLine)) return std::nullopt;
    const auto path = FromHex(lines[2].substr(kPathLine.size()));
    if (!path) return std::nullopt;
    record.TargetPath = *path;
    return record;
}

}  // namespace

// For example, "Foo" gives ".Foo.redere6-run", a name no output folder can take.
std::string RunFolderName(std::string_view folderName) { return "." + std::string(folderName) + ".redere6-run"; }

std::string RecordText(RecordKind kind, const OutputRecord& record) {
    // The target name goes in hex, so any byte in it, a newline too, stays on its one line.
    std::string text = HeaderOf(kind) + "\ntarget " + Hex(record.TargetFileName) + "\n";
    for (const std::string& name : record.Names) {
        text += name;
        // A stamp is written only while the record is Checksummed and holds one for that name;
        // otherwise the line holds the bare name.
        if (const auto stamp = record.Stamps.find(name); record.Checksummed && stamp != record.Stamps.end())
            text += "\t" + std::to_string(stamp->second.Size) + "\t" + HexNumber(stamp->second.Checksum);
        text += "\n";
    }
    if (kind == RecordKind::Publish)
        for (const RecordedKeep& keep : record.Kept) text += KeptLine(keep);
    if (kind == RecordKind::Owner) text += std::string(kPathLine) + Hex(record.TargetPath) + "\n";
    return text + std::string(kEndLine) + "\n";
}

std::optional<OutputRecord> ParseRecord(RecordKind kind, std::string_view text) {
    std::vector<std::string_view> lines;
    // Every line must end in '\n': text whose last line has none was cut, and reads as none.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut inside a line
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // At least header, target and END.
    if (lines.size() < 3 || lines.back() != kEndLine || !lines[1].starts_with("target ")) return std::nullopt;
    const auto version = VersionOf(kind, lines.front());
    // Version 0, and any version above what this build writes, are refused here; IsOfNewerVersion
    // tells the latter apart.
    if (!version || *version < 1 || *version > static_cast<std::uint64_t>(VersionWritten(kind))) return std::nullopt;
    if (kind == RecordKind::Owner) return OwnerRecordOf(lines, *version);
    const bool stamped = *version >= 2;
    const auto target = FromHex(lines[1].substr(7));
    if (!target) return std::nullopt;
    OutputRecord record{*target, {}, {}, *version >= 3};
    // Every line between the target and END.
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        // Before version 4 a ".kept" line is read as a name, and refused, since no name begins
        // with ".".
        if (*version >= 4 && lines[i].starts_with(kKeptLine)) {
            const auto keep = KeptOf(lines[i].substr(kKeptLine.size()), *version);
            if (!keep) return std::nullopt;
            record.Kept.push_back(*keep);
            continue;
        }
        // Version 1 has no stamps: no tab is looked for, and the whole line is the name.
        const std::size_t tab = stamped ? lines[i].find('\t') : std::string_view::npos;
        const std::string_view name = lines[i].substr(0, tab);
        if (!IsRunFileName(name)) return std::nullopt;
        record.Names.emplace_back(name);
        // In a stamped version a name may still stand without a stamp.
        if (tab == std::string_view::npos) continue;
        const auto stamp = StampOf(lines[i].substr(tab + 1));
        if (!stamp) return std::nullopt;
        record.Stamps[std::string(name)] = *stamp;
    }
    if (!NamesEachFileOnce(record)) return std::nullopt;
    return record;
}

bool IsOfNewerVersion(RecordKind kind, std::string_view text) {
    const std::size_t end = text.find('\n');
    // A text with no full first line is never taken as newer.
    if (end == std::string_view::npos) return false;
    const auto version = VersionOf(kind, text.substr(0, end));
    return version && *version > static_cast<std::uint64_t>(VersionWritten(kind));
}

}  // namespace redere6
