#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/UniqueFd.h"
#include "platform/store/FileStamps.h"
#include "platform/store/FileStore.h"
#include "platform/store/StoreFailure.h"

namespace redere6 {

// For tests: the nth write (a text file's block, a piece of bytes) or the nth close from now fails
// with an error, as a full disk or a share gone away fails it.
class WriteFaults {
public:
    enum class Step { Write, Close };
    void FailStep(Step step, long nth, int error) { fault_ = {step, nth, error}; }
    // The error injected for this step, once its count is reached; else 0.
    int Injected(Step step) {
        if (fault_.Left <= 0 || fault_.At != step || --fault_.Left != 0) return 0;
        return fault_.Error;
    }

private:
    struct Fault {
        Step At = Step::Write;
        long Left = 0;
        int Error = 0;
    } fault_;
};

// What the files of one held disk folder share with it: the first write that failed (which keeps
// the folder from publishing), and the faults a test injects. A file may outlive its folder.
struct HeldWrites {
    std::optional<StoreFailure> Failure;
    std::shared_ptr<WriteFaults> Faults;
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
