#include "sourcefiles/CompositeFiles.h"

#include <vector>

#include "sourcefiles/CompanionFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "sourcefiles/VbNames.h"

namespace basKoruCompositeFiles {

using namespace redere6;

namespace {

// Begins a new source list named fileName with its first lines, and creates its file empty.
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
    w.CompositeFileList.Add(fileName);
    w.CompositeFileList.SelectLast();
    ctx.Companions.Begin(fileName);
    if (const std::string companion = CompanionFileName(fileName); !companion.empty()) ctx.FileNames.Reserve(companion);
    if (auto file = OpenOutputFile(ctx, fileName, FileStore::Mode::Create)) file->Close();
}

}  // namespace

void ResetCompositeFiles(OutputContext& ctx) {
    RunOutputs& w = ctx.Out;
    w.CompositeFiles.resize(1);
    w.CompositeFiles[0].Lines.Clear();
    // The project file is written whole: every line of it is structure.
    w.CompositeFiles[0].Lines.KeepWhole();
    w.CompositeFiles[0].CutSaid = false;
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
        auto file = OpenOutputFile(ctx, list.Tag, i == 0 ? FileStore::Mode::Create : FileStore::Mode::Append);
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

}  // namespace redere6
