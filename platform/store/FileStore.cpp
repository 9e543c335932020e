#include "platform/store/FileStore.h"

namespace redere6 {

void TextFile::WriteCleanLines(std::string_view text, std::size_t start, std::span<const std::size_t> ends) {
    for (const std::size_t end : ends) {
        WriteCleanLine(text.substr(start, end - start));
        start = end;
    }
}

bool FileStore::Fail(StoreFailure failure) {
    if (!failure_) failure_ = std::move(failure);
    return false;
}

namespace {

// The failure of a file that could not be opened or written: the one its folder kept for it (with
// the system's error number), else one of the reason.
StoreFailure FailureOf(const FilePlace& place, const std::string& reason) {
    if (std::optional<StoreFailure> kept = place.Folder.WriteFailure(); kept && kept->Path == place.Path())
        return *kept;
    return {"write", place.Path(), reason};
}

}  // namespace

std::unique_ptr<TextFile> FileStore::Open(const FilePlace& place, WriteAt mode) {
    std::string reason;
    std::unique_ptr<TextFile> file = place.Folder.OpenFile(place.Name, mode, reason);
    if (!file) Fail(FailureOf(place, reason));
    return file;
}

bool FileStore::WritePieces(const FilePlace& place, BytePieces pieces) {
    std::string reason;
    if (place.Folder.WriteFile(place.Name, pieces, reason)) return true;
    return Fail(FailureOf(place, reason));
}

bool FileStore::Publish(FolderHold& hold, const PublishGate& mayMove) {
    // rsync's rule, kept by the hold: after a failed write nothing is renamed into place and nothing
    // is removed.
    if (auto failed = hold.Publish(mayMove)) return Fail(std::move(*failed));
    return true;
}

}  // namespace redere6
