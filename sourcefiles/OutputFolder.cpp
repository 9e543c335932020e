#include "sourcefiles/OutputFolder.h"

#include <utility>

namespace redere6 {

bool StaysInFolder(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    return fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool MakeOutputFolder(OutputContext& ctx) {
    if (!StaysInFolder(ctx.Paths.TargetBaseName) ||
        !ctx.Files.MakeFolders(ctx.Paths.AppFolder, "Extract/" + ctx.Paths.TargetBaseName))
        return false;
    // A context run again lets go of its own hold first.
    ctx.OutputFolderHold.reset();
    FolderClaim claim = ctx.Files.ClaimFolder(ctx.Paths.OutputFolder());
    if (claim.State == FolderClaim::Status::InUse)
        ctx.Out.Notices.push_back("The output folder Extract/" + ctx.Paths.TargetBaseName +
                                  "/ is in use by another run; this run wrote nothing.");
    ctx.OutputFolderHold = std::move(claim.Hold);
    return claim.State == FolderClaim::Status::Held;
}

std::unique_ptr<TextFile> OpenOutputFile(OutputContext& ctx, const std::string& fileName, FileStore::Mode mode) {
    if (!StaysInFolder(fileName) || !StaysInFolder(ctx.Paths.TargetBaseName)) return nullptr;
    return ctx.Files.Open(ctx.Paths.OutputFolder() + fileName, mode);
}

bool WriteOutputBytes(OutputContext& ctx, const std::string& fileName, std::span<const std::uint8_t> bytes) {
    return WriteOutputPieces(ctx, fileName, BytePieces(&bytes, 1));
}

bool WriteOutputPieces(OutputContext& ctx, const std::string& fileName, BytePieces pieces) {
    if (!StaysInFolder(fileName) || !StaysInFolder(ctx.Paths.TargetBaseName)) return false;
    return ctx.Files.WritePieces(ctx.Paths.OutputFolder() + fileName, pieces);
}

}  // namespace redere6
