#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/FileStamps.h"
#include "platform/store/FileStore.h"
#include "platform/store/PublishCalls.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

// What the files of one held disk folder share with it: the calls they are made, written and closed
// by, and the first write that failed (which keeps the folder from publishing). A file may outlive
// its folder.
struct HeldWrites {
    PublishCalls Calls;
    std::optional<StoreFailure> Failure;
    // Keeps the failure unless an earlier one is kept.
    void Failed(StoreFailure failure) {
        if (!Failure) Failure = std::move(failure);
    }
};

// A file the held folder made: what it is on disk and the stamp of the bytes written to it so far.
struct MadeFile {
    FileIdentity Identity;
    StampOfBytes Stamp;
};

// A file of the run open for writing, and what it is on disk.
struct OpenedFile {
    UniqueFd Fd;
    FileIdentity Identity;
};

// Opens the regular file `name` inside the folder open as `folderFd` for writing by `calls`, never
// through a link and never waiting on a FIFO. Create removes whatever stands at the place (a link
// as the link) and makes a new file there; Append adds to the file standing there, or makes it.
// Invalid, with the reason (the system's for a call that failed), when it cannot be opened or the
// place holds no regular file of one name after all.
OpenedFile OpenFileAt(const PublishCalls& calls, int folderFd, const std::string& name, WriteAt how,
                      std::string& reason);

// A text file written through `fd` (open for writing at the file's end), its bytes added to the
// made file's stamp as they are stored. Its first failed write or close reaches `writes` under
// `path`, and nothing more is written to it.
std::unique_ptr<TextFile> DiskTextFileOn(UniqueFd fd, std::shared_ptr<MadeFile> made,
                                         std::shared_ptr<HeldWrites> writes, std::string path);

// Writes the pieces' bytes through `fd` one after the other, adds them to the made file's stamp and
// closes it; false, with the reason (kept in `writes` under `path`), when not every byte was stored.
bool WritePiecesOn(UniqueFd fd, BytePieces pieces, MadeFile& made, HeldWrites& writes, const std::string& path,
                   std::string& reason);

}  // namespace redere6
