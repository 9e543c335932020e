#include "target/output/Report.h"

#include "platform/Version.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "target/model/HexText.h"

namespace redere6 {

namespace {

constexpr int kFileError = 290;

void WriteLines(RunContext& ctx, std::initializer_list<std::string> lines) {
    if (!ctx.Report) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    for (const std::string& line : lines) ctx.Report->WriteLine(line);
}

template <typename List>
void WriteList(RunContext& ctx, const List& list) {
    if (!ctx.Report) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    for (const std::string& line : list.Lines()) ctx.Report->WriteLine(line);
}

}  // namespace

std::string OffsetText(std::uint64_t offset) {
    return "(Offset d/h: " + std::to_string(offset) + "/" + Hex(offset) + ")";
}

void WriteReportHeader(RunContext& ctx) {
    const ProjectStrings& s = ctx.Model.Strings;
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
        "StartUp Module: " + ctx.Model.Map.StartupModuleText,
        "Project Description: " + s.ProjectDescription,
        "Compile Type: " + ctx.Out.Panel.CodeType,
        "Code Page: " + std::to_string(ctx.Model.CodePage),
        "--------------END PROJECT PROPERTIES-------------",
        "--------------BEGIN MODULE POOL LIST-------------",
    });
    WriteList(ctx, ctx.Out.ObjectPool);
    WriteLines(ctx, {"--------------END MODULE POOL LIST-------------"});
}

void WriteObjectDetails(RunContext& ctx) { WriteList(ctx, ctx.Out.ObjectDetails); }

void WriteExternalList(RunContext& ctx) {
    WriteLines(ctx, {"--------------BEGIN EXTERNAL LIBRARY LIST-------------"});
    WriteList(ctx, ctx.Out.ExternalsPool);
    const PeModel& pe = ctx.Model.Pe;
    for (const auto& [count, kind] : {std::pair{pe.ImportNamesLeftOut, "import"}, std::pair{pe.ExportNamesLeftOut, "export"}})
        if (count != 0) WriteLines(ctx, {std::to_string(count) + " " + kind + " names left out: more than the file can justify"});
    WriteLines(ctx, {"--------------END EXTERNAL LIBRARY LIST-------------"});
}

void AddObjectDetails(RunContext& ctx, std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) ctx.Out.ObjectDetails.Add(line);
    ctx.Out.ObjectDetails.SelectLast();
    SpillObjectDetails(ctx);
}

void SpillObjectDetails(RunContext& ctx) {
    OutputList& details = ctx.Out.ObjectDetails;
    if (details.Count() <= kSpillThreshold) return;
    WriteObjectDetails(ctx);
    details.Clear();
    details.Add(kStarLine);
    details.Add(kOverflowLine);
    details.Add(kStarLine);
    details.SelectLast();
}

void FlushOutputList(RunContext& ctx, int index) {
    SourceList& list = ctx.Out.CompositeFiles.at(static_cast<std::size_t>(index));
    auto file = OpenOutputFile(ctx, list.Tag, FileStore::Mode::Append);
    if (!file) {
        ctx.ErrorStatus = kFileError;
        return;
    }
    for (const std::string& line : list.Lines.Lines())
        if (!IsBannerLine(line)) file->WriteLine(line);
    if (!file->Close()) ctx.ErrorStatus = kFileError;
    list.Lines.Clear();
    list.Lines.Add(kStarLine);
    list.Lines.Add(kOverflowLine);
    list.Lines.Add("(See output file for full data)");
    list.Lines.Add(kStarLine);
}

void SpillCurrentSourceList(RunContext& ctx) {
    if (ctx.Out.CurrentSourceList().Lines.Count() > kSpillThreshold) FlushOutputList(ctx, ctx.Out.CompositeIndex);
}

void AddOffsetLine(RunContext& ctx) {
    if (!ctx.Options().ShowOffsets) return;
    ctx.Out.ObjectDetails.Add("  " + OffsetText(ctx.PropertyOffset));
    ctx.Out.ObjectDetails.SelectLast();
}

}  // namespace redere6
