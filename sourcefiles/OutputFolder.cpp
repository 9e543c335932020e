#include "sourcefiles/OutputFolder.h"

#include <algorithm>
#include <utility>

#include "platform/AsciiCase.h"
#include "platform/Utf8Names.h"
#include "platform/store/FolderCalls.h"
#include "sourcefiles/SafeFileNames.h"

namespace redere6 {

bool StaysInFolder(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == "..") return false;
    return fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

namespace {

// A file title without its extension of three characters.
std::string_view WithoutExtension(std::string_view fileTitle) {
    if (fileTitle.size() > 4 && fileTitle[fileTitle.size() - 4] == '.') fileTitle.remove_suffix(4);
    return fileTitle;
}

}  // namespace

std::string TargetBaseNameOf(const std::string& fileTitle) {
    // A title may hold any byte but "/" (a backslash, a line end, "..") and still name a folder
    // inside Extract/ once cleaned.
    return NotADeviceName(CleanStem(WithoutExtension(fileTitle), SafeFileNames::kMaxStem));
}

namespace {

bool HoldsAsciiLetterOrDigit(std::string_view stem) {
    return std::any_of(stem.begin(), stem.end(),
                       [](char c) { return c != '_' && IsAsciiWordByte(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string ProjectFilesBaseName(const std::string& fileTitle, std::string_view projectName, int codePage) {
    std::string base = TargetBaseNameOf(fileTitle);
    if (HoldsAsciiLetterOrDigit(base)) return base;
    std::string project = NotADeviceName(CleanNameStem(projectName, SafeFileNames::kMaxStem, codePage));
    return HoldsAsciiLetterOrDigit(project) ? project : base;
}

std::string OutputFolderNameOf(const std::string& fileTitle) {
    const std::string_view base = WithoutExtension(fileTitle);
    const auto characters = Utf8Characters(base);
    if (!characters) return TargetBaseNameOf(fileTitle);
    // Whole characters up to the byte limit, so the name stays valid UTF-8.
    std::string name;
    for (const Utf8Character& c : *characters) {
        if (name.size() + c.Bytes.size() > SafeFileNames::kMaxStem) break;
        if (c.CodePoint == '_' || IsLetterOrDigit(c.CodePoint))
            name.append(c.Bytes);
        else
            name.append(c.Bytes.size(), '_');
    }
    if (name.empty()) name = "_";
    return NotADeviceName(std::move(name));
}

namespace {

std::string KeptFileText(const OutputContext& ctx, const KeptEdit& kept) {
    std::string why;
    switch (kept.Reason) {
        case KeptEdit::Why::Edited: why = " was edited since it was written"; break;
        case KeptEdit::Why::NotWritten: why = " is no file this tool wrote"; break;
        case KeptEdit::Why::Unreadable: why = " could not be read to compare (" + kept.ReadError + ")"; break;
    }
    return "Extract/" + ctx.Paths.FolderName + "/" + kept.Name + why + ": it is kept as " + kept.KeptAs;
}

}  // namespace

bool MakeOutputFolder(OutputContext& ctx) {
    // The app folder and its missing parents are made as they are: the user chose it.
    if (!StaysInFolder(ctx.Paths.TargetBaseName) || !ctx.Files.MakeFolders(ctx.Paths.AppFolder, "")) return false;
    // A context run again lets go of its own hold first.
    ctx.OutputFolderHold.reset();
    const FolderOwner owner{OutputFolderNameOf(ctx.Paths.TargetFileTitle), ctx.Paths.TargetFileTitle, std::nullopt,
                            ctx.Paths.TargetPath};
    FolderClaim claim = ctx.Files.ClaimFolder(ctx.Paths.AppFolder, owner);
    ctx.FolderRefusal.clear();
    ctx.HeldEarlierOutput = claim.Hold && claim.Hold->HeldEarlierOutput();
    if (claim.State == FolderClaim::Status::InUse)
        ctx.FolderRefusal =
            "The output folder Extract/" + claim.FolderName + "/ is in use by another run; this run wrote nothing.";
    else if (claim.State != FolderClaim::Status::Held)
        ctx.FolderRefusal = claim.Notice;
    else if (!claim.Notice.empty())
        ctx.Out.Notices.push_back(claim.Notice);
    ctx.Out.KeptEdits.clear();
    if (claim.Hold) {
        ctx.Paths.FolderName = claim.Hold->FolderName();
        // The report says what the publishing will keep aside, as far as the claim can tell.
        for (const auto& files : {claim.Hold->KeptFiles(), claim.Hold->EditedFiles()})
            for (const KeptEdit& kept : files) ctx.Out.KeptEdits.push_back(KeptFileText(ctx, kept));
    }
    ctx.OutputFolderHold = std::move(claim.Hold);
    return claim.State == FolderClaim::Status::Held;
}

bool EndOutputFolder(OutputContext& ctx, bool publish, const PublishGate& mayMove) {
    if (!ctx.OutputFolderHold) return true;
    const bool published = !publish || ctx.Files.Publish(*ctx.OutputFolderHold, mayMove);
    if (const auto left = ctx.OutputFolderHold->LeftToComplete())
        ctx.Out.Notices.push_back("The output was published to Extract/" + ctx.Paths.FolderName +
                                  "/, but its last steps failed (" + StoreFailureText(*left) +
                                  "): the next run completes its record");
    // The user is told of the files that were moved aside indeed, whatever became of the run.
    ctx.Out.KeptEdits.clear();
    for (const KeptEdit& kept : ctx.OutputFolderHold->KeptFiles()) {
        ctx.Out.KeptEdits.push_back(KeptFileText(ctx, kept));
        ctx.Out.Notices.push_back(ctx.Out.KeptEdits.back());
    }
    ctx.OutputFolderHold.reset();
    return published;
}

namespace {

// Whether the file may be written: the context holds its output folder, through which alone a file
// is written, and the name stays inside it.
bool MayWrite(const OutputContext& ctx, const std::string& fileName) {
    return ctx.OutputFolderHold && StaysInFolder(fileName) && StaysInFolder(ctx.Paths.TargetBaseName);
}

}  // namespace

std::unique_ptr<TextFile> OpenOutputFile(OutputContext& ctx, const std::string& fileName, WriteAt mode) {
    if (!MayWrite(ctx, fileName)) return nullptr;
    return ctx.Files.Open({*ctx.OutputFolderHold, fileName}, mode);
}

bool WriteOutputBytes(OutputContext& ctx, const std::string& fileName, std::span<const std::uint8_t> bytes) {
    return WriteOutputPieces(ctx, fileName, BytePieces(&bytes, 1));
}

bool WriteOutputPieces(OutputContext& ctx, const std::string& fileName, BytePieces pieces) {
    if (!MayWrite(ctx, fileName)) return false;
    return ctx.Files.WritePieces({*ctx.OutputFolderHold, fileName}, pieces);
}

}  // namespace redere6
