/*
 * Writes the run's report file: the project-properties header with the module pool, the object
 * details and the external library list, each section set between BEGIN and END lines. The Object
 * Details list and each composite source list are kept bounded: past kSpillThreshold lines their
 * contents go to disk and a short overflow banner starts them again. A write to a missing report
 * stream sets ctx.ErrorStatus to the file error instead of writing. Every call repeats that check,
 * so later sections are skipped the same way.
 */
#include "target/output/Report.h"

#include "platform/Version.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "target/model/HexText.h"
#include "target/model/RunError.h"

namespace redere6 {

namespace {

constexpr int kFileError = ErrorNumber(RunError::FileError);

// Each call checks the stream again; a missing stream skips the whole batch, never just part of
// it.
void WriteLines(OutputContext& ctx, std::initializer_list<std::string> lines) {
    if (!ctx.Report) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    for (const std::string& line : lines) ctx.Report->WriteLine(line);
}

template <typename List>
void WriteList(OutputContext& ctx, const List& list) {
    if (!ctx.Report) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    for (const std::string& line : list.Lines()) ctx.Report->WriteLine(line);
}

// Default, and any value outside the listed cases, falls through to Default.
std::string CodePageSourceText(CodePageSource source) {
    switch (source) {
        case CodePageSource::Option: return "Option";
        case CodePageSource::VbHeaderLanguage: return "Language Id (VB Header)";
        case CodePageSource::VersionLanguage: return "Language Id (Version Resource)";
        case CodePageSource::VersionTexts: return "Version Texts";
        case CodePageSource::TextBytes: return "Text Bytes";
        case CodePageSource::Default: break;
    }
    return "Default";
}

// For example, Option with a loading failure gives Option (the charset detector could not be
// loaded: ...).
std::string CodePageChosenByText(const ProjectModel& model) {
    const std::string notGuessed = CodePageNotGuessedText(model);
    return CodePageSourceText(model.CodePageChosenBy) + (notGuessed.empty() ? "" : " (" + notGuessed + ")");
}

}  // namespace

// Empty when the detector loaded, so callers can test for the absence of a note.
std::string CodePageNotGuessedText(const ProjectModel& model) {
    if (model.CodePageGuessFailure.empty()) return {};
    return "the charset detector could not be loaded: " + model.CodePageGuessFailure;
}

// Gives the same offset twice in one bracket, first in decimal and then in Hex's form.
std::string OffsetText(std::uint64_t offset) {
    return "(Offset d/h: " + std::to_string(offset) + "/" + Hex(offset) + ")";
}

void WriteReportHeader(OutputContext& ctx, const ProjectModel& model) {
    const ProjectStrings& s = model.Strings;
    WriteLines(ctx, {
                        std::string("KORU EXTRACTION FILE VERSION ") + kVersionText,
                        "Filename: " + ctx.Paths.TargetPath,
                        "--------------BEGIN PROJECT PROPERTIES-------------",
                        "Comments: " + s.Comments,
                        "Company Name: " + s.CompanyName,
                        "File Description: " + s.FileDescription,
                        "CopyRight: " + s.LegalCopyright,
                        "TradeMark: " + s.LegalTrademarks,
                        "Product Name: " + s.ProductName,
                        "File Version: " + s.FileVersion,
                        "Product Version: " + s.ProductVersion,
                        "Internal Name: " + s.InternalName,
                        "Original File Name: " + s.OriginalFilename,
                        "Application Title: " + s.AppTitle,
                        "HelpFile Name: " + s.HelpFile,
                        "Project Name: " + s.ProjectName,
                        "Disc File Name: " + s.ExeName,
                        "StartUp Module: " + model.Map.StartupModuleText,
                        "Project Description: " + s.ProjectDescription,
                        "Compile Type: " + ctx.Out.Panel.CodeType,
                        "Code Page: " + std::to_string(model.CodePage),
                        "Code Page Chosen By: " + CodePageChosenByText(model),
                    });
    // One line per kept edited file, after the fixed properties and before the END line.
    for (const std::string& kept : ctx.Out.KeptEdits) WriteLines(ctx, {"Edited File Kept: " + kept});
    if (!ctx.ReplacedOutput.empty()) WriteLines(ctx, {"Output Replaced: " + ctx.ReplacedOutput});
    WriteLines(ctx, {
                        "--------------END PROJECT PROPERTIES-------------",
                        "--------------BEGIN MODULE POOL LIST-------------",
                    });
    WriteList(ctx, ctx.Out.ObjectPool);
    WriteLines(ctx, {"--------------END MODULE POOL LIST-------------"});
}

void WriteObjectDetails(OutputContext& ctx) {
    if (!ctx.Report) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    ctx.Out.ObjectDetails.WriteTo(*ctx.Report);
}

void WriteExternalList(OutputContext& ctx, const PeModel& pe) {
    WriteLines(ctx, {"--------------BEGIN EXTERNAL LIBRARY LIST-------------"});
    WriteList(ctx, ctx.Out.ExternalsPool);
    // Each of the two counts adds a line only when it is not zero.
    for (const auto& [count, kind] :
         {std::pair{pe.ImportNamesLeftOut, "import"}, std::pair{pe.ExportNamesLeftOut, "export"}})
        if (count != 0)
            WriteLines(ctx, {std::to_string(count) + " " + kind + " names left out: more than the file can justify"});
    WriteLines(ctx, {"--------------END EXTERNAL LIBRARY LIST-------------"});
}

// Selects the last line and spills once after the whole batch, not after each line.
void AddObjectDetails(OutputContext& ctx, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) ctx.Out.ObjectDetails.Add(line);
    ctx.Out.ObjectDetails.SelectLast();
    SpillObjectDetails(ctx);
}

void SpillObjectDetails(OutputContext& ctx) {
    OutputList& details = ctx.Out.ObjectDetails;
    // Spills only above the threshold; after a spill the list holds just the three banner lines.
    if (details.Count() <= kSpillThreshold) return;
    WriteObjectDetails(ctx);
    details.Recycle();
    details.Add(kStarLine);
    details.Add(kOverflowLine);
    details.Add(kStarLine);
    details.SelectLast();
}

void FlushOutputList(OutputContext& ctx, int index) {
    SourceList& list = ctx.Out.CompositeFiles.at(static_cast<std::size_t>(index));
    // A list the run's error stopped keeps what followed the stop out of its file.
    if (list.StoppedAt) return;
    // Opens in append mode, so each flush adds to what earlier flushes wrote.
    auto file = OpenOutputFile(ctx, list.Tag, WriteAt::Append);
    if (!file) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    list.Lines.WriteTo(*file, IsBannerLine);
    SayCutOnce(ctx, list, *file);
    // A failed close sets the file error, but the list is still cleared and given its banner.
    if (!file->Close()) ctx.ErrorStatus = kFileError;
    list.Lines.Clear();
    // HeaderLines goes back to 0 because the header lines were written out with the rest.
    list.HeaderLines = 0;
    // In the source file the banner is a comment.
    list.Lines.AddBlock(
        {CommentLine(kStarLine), CommentLine(kOverflowLine), CommentLine(kSeeOutputFile), CommentLine(kStarLine)});
}

void SpillCurrentSourceList(OutputContext& ctx) {
    // Nothing spills while ListHeadsWait is set, however long the current list grows.
    if (!ctx.ListHeadsWait && ctx.Out.CurrentSourceList().Lines.Count() > kSpillThreshold)
        FlushOutputList(ctx, ctx.Out.CompositeIndex);
}

void AddOffsetLine(OutputContext& ctx, std::uint64_t offset) {
    // With ShowOffsets off, nothing is added and nothing is selected.
    if (!ctx.Options().ShowOffsets) return;
    ctx.Out.ObjectDetails.Add("  " + OffsetText(offset));
    ctx.Out.ObjectDetails.SelectLast();
}

}  // namespace redere6
