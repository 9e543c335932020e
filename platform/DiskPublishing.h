#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderClaim.h"
#include "platform/OutputRecords.h"

namespace redere6 {

// How a run's files are put into its output folder on disk: made durable, recorded, checked,
// moved in, and the earlier run's stale files removed, a user's edited file kept aside.

// The folders of one publishing, held by descriptors, and where they stand (for failures).
struct PublishFolders {
    int Extract = -1;
    int Output = -1;
    int Run = -1;
    std::string RunName;     // the run's folder inside Extract: .<name>.redere6-run
    std::string OutputPath;  // APP/Extract/<name>
    std::string RunPath;     // APP/Extract/.<name>.redere6-run
};

// Makes every file of the run's folder reach the disk, checks that none of their names is taken
// in the output folder by anything but a regular file, and records the publishing (synced, the
// run's folder too) for `targetFileName`, each file with its stamp as `stamps` (taken as the run
// wrote it) gives it: a file without one was not made by the run and fails. The record, or the
// failure: then nothing was moved.
struct BegunPublishing {
    std::optional<OutputRecord> Record;
    std::optional<StoreFailure> Failure;
};
BegunPublishing BeginPublishing(const PublishFolders& folders, const std::string& targetFileName,
                                const std::map<std::string, FileStamp>& stamps, const FolderSteps& steps);

// The first name the record would move into the output folder where a folder, a FIFO, a link or
// another non-regular file stands; a name already moved is not looked at again.
std::optional<std::string> NameInTheWay(const PublishFolders& folders, const OutputRecord& record);

// Puts the recorded files from the run's folder into the output folder, keeping aside (and adding
// to `kept`) each regular file in the way that the `earlier` record does not name or that a user
// changed since, removes the regular files of the earlier record not written again (only when what
// stands there is none of the files just published, nor the target, nor changed since), records
// the new names, syncs the output folder, then removes the run's folder. Every step may be
// repeated: a publishing cut short anywhere is completed by doing it again.
std::optional<StoreFailure> CompletePublishing(const PublishFolders& folders, const OutputRecord& record,
                                               const std::optional<OutputRecord>& earlier,
                                               const std::optional<FileIdentity>& target, const FolderSteps& steps,
                                               std::vector<KeptEdit>& kept);

// The files of the earlier record that a user changed since (their size or checksum is no longer
// the recorded one; under a record without stamps, changed after it), each with the free name it
// would be kept under.
std::vector<KeptEdit> EditedOutputs(int outputFd, const std::optional<OutputRecord>& earlier);

// Writes the record into a new file `name` of the folder and makes it reach the disk. 0 or errno.
int WriteRecordAt(int folderFd, const std::string& name, RecordKind kind, const OutputRecord& record);

}  // namespace redere6
