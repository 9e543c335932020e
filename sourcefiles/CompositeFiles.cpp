#include "sourcefiles/CompositeFiles.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "sourcefiles/CompanionFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "sourcefiles/VbNames.h"

namespace basKoruCompositeFiles {

using namespace redere6;

namespace {

// Begins a new source list named fileName with its first lines. Its file is made when the list is
// first written out.
void BeginList(OutputContext& ctx, const ObjectName& object, const std::vector<std::string>& header) {
    const std::string& fileName = object.FileName;
    RunOutputs& w = ctx.Out;
    w.CompositeIndex += 1;
    w.CompositeFiles.emplace_back();
    SourceList& list = w.CurrentSourceList();
    list.Lines.Meter(&ctx.Budget);
    for (const std::string& line : header) list.Lines.AddStructure(line);
    list.Tag = fileName;
    list.VbName = object.VbName;
    list.HeaderLines = header.size();
    w.CompositeFileList.Add(fileName);
    w.CompositeFileList.SelectLast();
    ctx.Companions.Begin(fileName);
    if (const std::string companion = CompanionFileName(fileName); !companion.empty()) ctx.FileNames.Reserve(companion);
}

}  // namespace

void ResetCompositeFiles(OutputContext& ctx) {
    RunOutputs& w = ctx.Out;
    w.CompositeFiles.resize(1);
    w.CompositeFiles[0].Lines.Clear();
    // The project file is written whole: every line of it is structure.
    w.CompositeFiles[0].Lines.KeepWhole();
    w.CompositeFiles[0].CutSaid = false;
    w.CompositeFiles[0].Open.clear();
    w.CompositeFiles[0].StoppedAt.reset();
    w.CompositeFileList.Clear();
    w.CompositeIndex = 0;
}

std::string ProjectTypeText(int projectType) {
    switch (projectType) {
        case 1: return "Exe";
        case 2:
        case 11: return "OleExe";
        case 3: return "OleDll";
        case 4: return "Control";
        case 0:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 12:
        case 13: return "unknown";
        default: return {};
    }
}

void BeginProjectFile(OutputContext& ctx, int projectType) {
    RunOutputs& w = ctx.Out;
    w.CompositeFiles[0].Lines.Add("Type=" + ProjectTypeText(projectType));
    w.CompositeFiles[0].Tag = ctx.Paths.TargetBaseName + ".vbp";
    w.CompositeFileList.Add(w.CompositeFiles[0].Tag);
}

std::string DesignerClassGuid(const std::string& className) {
    if (className == "MSDataReportRuntimeLib.DataReport") return "78E93846-85FD-11D0-8487-00A0C90DC8A9";
    if (className == "DERuntime.DERuntime") return "C0E45035-5775-11D0-B388-00A0C9055D8E";
    if (className == "QCDRunMode.Connection") return "FB079AE3-551B-11CF-A0BE-00AA0062BE57";
    return "{Unknown}";
}

void BeginFormFile(OutputContext& ctx, const std::string& name, int codePage, int formKind,
                   const std::string& designerGuid) {
    std::string begin;
    std::string extension;
    switch (formKind) {
        case 13:
            begin = "Begin VB.Form ";
            extension = ".frm";
            break;
        case 20:
            // The IDE reads an MDIForm only from its own Begin line.
            begin = "Begin VB.MDIForm ";
            extension = ".frm";
            break;
        case 40:
            begin = "Begin VB.UserControl ";
            extension = ".ctl";
            break;
        case 41:
            begin = "Begin VB.PropertyPage ";
            extension = ".pag";
            break;
        case 42:
            begin = "Begin VB.UserDocument ";
            extension = ".dob";
            break;
        case 255:
            begin = "Begin {" + designerGuid + "} ";
            extension = ".Dsr";
            break;
        default: return;
    }
    const ObjectName object = ctx.FileNames.ForSourceList(name, extension, codePage);
    // The form data's spelling stands, as the IDE wrote it, unless the object was given a name of its own.
    const std::string spelled = VbIdentifier(name, codePage);
    const bool ownSpelling = CaseBlindName(spelled, codePage) == CaseBlindName(object.VbName, codePage);
    BeginList(ctx, object, {"VERSION 5.00", begin + (ownSpelling ? spelled : object.VbName)});
    // The form's own block ends with its End and name lines once its controls are read.
    ctx.Out.CurrentSourceList().Open = {{VbNameLine(object.VbName, codePage)}, {"End"}};
}

namespace {

// The header the IDE writes for a private class, which opens in a project of any type.
std::vector<std::string> ClassHeader(const std::string& vbName, int codePage) {
    return {"VERSION 1.0 CLASS",
            "BEGIN",
            "  MultiUse = -1  'True",
            "  Persistable = 0  'NotPersistable",
            "  DataBindingBehavior = 0  'vbNone",
            "  DataSourceBehavior  = 0  'vbNone",
            "  MTSTransactionMode  = 0  'NotAnMTSObject",
            "END",
            VbNameLine(vbName, codePage),
            "Attribute VB_GlobalNameSpace = False",
            "Attribute VB_Creatable = True",
            "Attribute VB_PredeclaredId = False",
            "Attribute VB_Exposed = False"};
}

}  // namespace

namespace {

// A module's or class's source list with its header, and a blank line after it when `blank` says so.
void BeginCodeList(OutputContext& ctx, const std::string& name, int codePage, std::uint32_t typeFlags, bool blank) {
    const bool module = typeFlags == ObjectType::StandardModule;
    if (!module && typeFlags != ObjectType::ClassModule) return;
    const ObjectName object = ctx.FileNames.ForSourceList(name, module ? ".bas" : ".cls", codePage);
    std::vector<std::string> header =
        module ? std::vector<std::string>{VbNameLine(object.VbName, codePage)} : ClassHeader(object.VbName, codePage);
    if (blank) header.emplace_back(" ");
    BeginList(ctx, object, header);
}

}  // namespace

void BeginCodeFile(OutputContext& ctx, const std::string& name, int codePage, std::uint32_t typeFlags) {
    BeginCodeList(ctx, name, codePage, typeFlags, true);
}

void BeginEmptyCodeFile(OutputContext& ctx, const std::string& name, int codePage, std::uint32_t typeFlags) {
    BeginCodeList(ctx, name, codePage, typeFlags, false);
}

}  // namespace basKoruCompositeFiles

namespace redere6 {

bool IsBannerLine(std::string_view line) { return line == kStarLine || line == kOverflowLine; }

std::string CommentLine(std::string_view text) { return "'" + std::string(text); }

void SayCutOnce(OutputContext& ctx, SourceList& list, TextFile& file) {
    if (list.CutSaid || !list.Lines.Shortened() || !ctx.Budget.CutNotice()) return;
    file.WriteLine("' " + std::string(ctx.Budget.CutNotice()));
    list.CutSaid = true;
}

bool CompositeSaveAll(OutputContext& ctx) {
    RunOutputs& w = ctx.Out;
    bool written = true;
    // The project file is written whole; every other file receives what its list holds now.
    for (int i = 0; i <= w.CompositeIndex; ++i) {
        SourceList& list = w.CompositeFiles[static_cast<std::size_t>(i)];
        if (list.Tag.empty()) continue;
        auto file = OpenOutputFile(ctx, list.Tag, i == 0 ? WriteAt::Create : WriteAt::Append);
        if (!file) {
            written = false;
            continue;
        }
        list.Lines.WriteTo(*file, [i](std::string_view line) { return i != 0 && IsBannerLine(line); });
        SayCutOnce(ctx, list, *file);
        written = file->Close() && written;
    }
    return SaveCompanionFiles(ctx) && written;
}

namespace {

// Whether a line of the project file stays in a project whose source files are `sourceFiles`: a
// line that names an object's file stays when it names one of them.
bool KeptInProject(std::string_view line, const std::set<std::string>& sourceFiles) {
    static constexpr std::string_view kFileKeys[] = {
        "Form=", "UserControl=", "PropertyPage=", "UserDocument=", "Designer="};
    for (const std::string_view key : kFileKeys)
        if (line.starts_with(key)) return sourceFiles.count(std::string(line.substr(key.size()))) != 0;
    // "Class=Name; File.cls", "Module=Name; File.bas".
    if (!line.starts_with("Class=") && !line.starts_with("Module=")) return true;
    const std::size_t file = line.find("; ");
    return file != std::string_view::npos && sourceFiles.count(std::string(line.substr(file + 2))) != 0;
}

// The lines of the list before `end`, each waiting heading in its final text; of the project file
// only the lines KeptInProject keeps, of a source file none of the window's banner lines.
void WriteStoppedLines(const SourceList& list, std::size_t end, bool projectFile,
                       const std::set<std::string>& sourceFiles, TextFile& file) {
    std::map<std::size_t, std::string_view> headings;
    for (const SourceList::OpenBlock& block : list.Open)
        if (!block.Heading.empty()) headings[block.HeadingAt] = block.Heading;
    std::size_t index = 0;
    list.Lines.ForEachMarkedLine([&](std::string_view line, bool clean) {
        const std::size_t at = index++;
        if (at >= end || (!projectFile && IsBannerLine(line))) return;
        if (projectFile && !KeptInProject(line, sourceFiles)) return;
        const auto heading = headings.find(at);
        if (heading != headings.end())
            file.WriteLine(heading->second);
        else if (clean)
            file.WriteCleanLine(line);
        else
            file.WriteLine(line);
    });
}

}  // namespace

bool SaveStoppedFiles(OutputContext& ctx, std::string_view stopped) {
    RunOutputs& w = ctx.Out;
    bool written = true;
    std::set<std::string> sourceFiles;
    for (int i = 1; i <= w.CompositeIndex; ++i) {
        SourceList& list = w.CompositeFiles[static_cast<std::size_t>(i)];
        const std::size_t end = list.StoppedAt.value_or(list.Lines.Count());
        if (list.Tag.empty() || end <= list.HeaderLines) continue;
        auto file = OpenOutputFile(ctx, list.Tag, WriteAt::Append);
        if (!file) {
            written = false;
            continue;
        }
        WriteStoppedLines(list, end, false, {}, *file);
        for (auto block = list.Open.rbegin(); block != list.Open.rend(); ++block) file->WriteLine(block->End);
        SayCutOnce(ctx, list, *file);
        file->WriteLine("' " + std::string(stopped));
        written = file->Close() && written;
        sourceFiles.insert(list.Tag);
    }
    if (sourceFiles.empty()) return written;
    SourceList& project = w.CompositeFiles[0];
    if (auto file = OpenOutputFile(ctx, project.Tag, WriteAt::Create)) {
        WriteStoppedLines(project, project.StoppedAt.value_or(project.Lines.Count()), true, sourceFiles, *file);
        written = file->Close() && written;
    } else {
        written = false;
    }
    for (const CompanionFiles::File& companion : ctx.Companions.Files())
        if (companion.Size != 0 && std::any_of(sourceFiles.begin(), sourceFiles.end(), [&](const std::string& name) {
                return CompanionFileName(name) == companion.Name;
            }))
            written = WriteOutputPieces(ctx, companion.Name, companion.Pieces) && written;
    return written;
}

}  // namespace redere6
