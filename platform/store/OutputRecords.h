#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/FolderClaim.h"

namespace redere6 {

// The tool's own state files: names that no output folder or output file can take, since those
// are made of letters, digits and "_" (with a "." extension) and never start with ".".
inline constexpr const char* kWrittenRecordName = ".redere6-written";  // in the output folder
inline constexpr const char* kLockFileName = ".redere6-lock";          // in the output folder
inline constexpr const char* kPublishRecordName = ".redere6-publish";  // in the run's folder
// The publish record written and synced, before the run's last look at the stop names it.
inline constexpr const char* kPublishDraftName = ".redere6-publish-draft";  // in the run's folder
inline constexpr const char* kOwnerRecordName = ".redere6-owner";           // in the output folder
// The run's own folder beside the output folder `folderName`, inside Extract/.
std::string RunFolderName(std::string_view folderName);

// A file's contents as the run that wrote it left them: a file edited since has another size or
// checksum, a file copied elsewhere and back (times lost) has the same.
struct FileStamp {
    std::uint64_t Size = 0;
    std::uint64_t Checksum = 0;
    bool operator==(const FileStamp&) const = default;
};

// A file a publishing keeps aside, as its publish record names it: the name it stood at, the name
// chosen for it and why, and the bytes the plan kept (their size and checksum), by which the next
// claim tells the copy standing at the kept name, whatever number a remount gave the file since.
// A file that could not be read to take its checksum (and every copy a record of version 4 names)
// is told by its size and time of change.
struct RecordedKeep {
    KeptEdit Edit;
    std::uint64_t Size = 0;
    std::optional<std::uint64_t> Checksum;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    bool operator==(const RecordedKeep&) const = default;
};

// A record of the files a run of this tool wrote into an output folder, or is about to put there
// (a publishing), and of the target file they belong to.
struct OutputRecord {
    std::string TargetFileName;
    std::vector<std::string> Names;
    // The stamp of each name as written; a record of the first version has none.
    std::map<std::string, FileStamp> Stamps;
    // Whether the stamps' checksums are this version's: those of a version-2 record were made by
    // another checksum, and only its sizes can be compared.
    bool Checksummed = true;
    // A publish record's files kept aside by its plan (none before version 4, nor in another kind).
    std::vector<RecordedKeep> Kept;
    // An owner record's: the path of the target whose output the folder holds, or of the target it
    // was claimed for when it holds none (none before version 4, nor in another kind).
    std::string TargetPath = {};
    bool operator==(const OutputRecord&) const = default;
};

// The written record lists the output folder's files; a publish record, in the run's folder, the
// files a publishing puts there; the owner record names the target file and its path, and says whose
// the output folder is before any run of it published.
enum class RecordKind { Written, Publish, Owner };

// The version of the records this build writes: 3, whose checksums are XXH3's; a publish record is
// of version 5, which names the files its plan keeps aside by their bytes; an owner record of
// version 4, which names the target's path too (an earlier version reads none of a later version:
// it takes the folder's owner from its written record, and refuses a folder with none until the
// record is removed). Records of versions 1 (no stamps) and 2 (another checksum) are read too,
// publish records of version 3 (no kept files) and 4 (kept files by identity, size and time), and
// owner records of version 3.
inline constexpr int kRecordVersion = 3;
inline constexpr int kPublishRecordVersion = 5;
inline constexpr int kOwnerRecordVersion = 4;

// The record's text: a header line ("REDERE6 <KIND> <VERSION>", "REDERE6 WRITTEN 3"), the target file name in hex, a
// name a line (with its stamp after a tab when it has one: "NAME\tSIZE\tCHECKSUM", the checksum in hex), in a
// publish record each file kept aside a line (".kept\tNAME\tKEPT AS\tWHY\tSIZE\tCHECKSUM\tSECONDS\tNANOSECONDS\t
// READ ERROR", the checksum and the error in hex, the checksum "-" when none was taken; no name starts with "."), in
// an owner record the target's path in hex ("path HEX") instead of names, an end line. A record whose checksums are
// not this version's is written without stamps.
std::string RecordText(RecordKind kind, const OutputRecord& record);
// The record of the text, when it is one of that kind and version at most its kind's, and whole
// (cut short, it is none). A name that would leave its folder, or one beginning with "." (the
// tool's own files: the lock, the records, the run's folder), makes it none too: a record names
// only a run's files. So does a name it lists twice, and a kept line whose kept name is the name
// itself, a name the record publishes, or a name another line keeps or keeps aside: such a record
// is damaged, and no file may be moved or removed by it. An owner record names none, and one of
// version 4 its target's path.
std::optional<OutputRecord> ParseRecord(RecordKind kind, std::string_view text);
// Whether the text begins with the header of a record of that kind of a later version than this
// build writes: such a record cannot be read here.
bool IsOfNewerVersion(RecordKind kind, std::string_view text);

}  // namespace redere6
