#include "target/run/RunExtraction.h"

#include <algorithm>

#include "formdata/FormHeaderReader.h"
#include "idc/ScriptWriter.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "sourcefiles/VbNames.h"
#include "target/read/DeclaredRoutines.h"
#include "target/run/ErrorReporter.h"
#include "target/read/ExternalTable.h"
#include "target/model/HexText.h"
#include "target/read/ObjectTable.h"
#include "target/run/PassHooks.h"
#include "target/read/PeReader.h"
#include "target/run/ProcedurePasses.h"
#include "target/model/ReadChecks.h"
#include "target/output/Report.h"
#include "target/read/VbProjectReader.h"

namespace redere6 {

namespace {

const std::string kRule(58, '=');
constexpr const char* kNoData = "No data available";

// "check": a non-zero status is reported and ends the run.
bool Failed(RunContext& ctx) {
    if (ctx.ErrorStatus == 0) return false;
    ReportError(ctx);
    return true;
}

void ClearWalkNames(RunContext& ctx) { ctx.Walk = WalkNames{}; }

bool ParseChain(RunContext& ctx) {
    TargetReader& r = ctx.Reader;
    TargetMap& map = ctx.Model.Map;
    RunOutputs& w = ctx.Out;
    map.StartMarker = 0;
    CheckDosSignature(ctx);
    if (Failed(ctx)) return false;
    ReadDosHeader(ctx);
    if (Failed(ctx)) return false;
    r.Seek(ctx.Model.Pe.Dos.e_lfanew);
    CheckPeSignature(ctx);
    if (Failed(ctx)) return false;
    map.CoffHeaderOffset = static_cast<std::uint32_t>(r.Position());
    ReadFileHeader(ctx);
    if (Failed(ctx)) return false;
    map.OptionalHeaderOffset = static_cast<std::uint32_t>(r.Position());
    ReadOptionalHeader(ctx);
    if (Failed(ctx)) return false;
    map.SectionTableOffset = static_cast<std::uint32_t>(r.Position());
    ReadSectionTable(ctx);
    if (ctx.ErrorStatus == 0 || ctx.ErrorStatus == 278) ReadImports(ctx);
    if (Failed(ctx)) return false;
    ReadExports(ctx);
    if (Failed(ctx)) return false;
    ctx.Model.ImageBase = ctx.Model.Pe.Optional.ImageBase;
    CheckRuntimeDll(ctx);
    if (Failed(ctx)) return false;
    map.EntryPoint = ctx.Model.Pe.Optional.AddressOfEntryPoint;
    r.Seek(map.EntryPoint);
    RecognizeEntryStub(ctx);
    if (Failed(ctx)) return false;

    const std::uint16_t type = ctx.Model.ProjectType;
    if (type == 1) {
        map.VBHeaderAddress = ctx.Model.Pe.ExeStub.PushedValue;
    } else if (type == 3 || type == 4) {
        BeginReads(ctx);
        const auto& exports = ctx.Model.Pe.Exports.Exports;
        r.Seek(RvaToFileOffset(ctx.Model.Pe, exports.empty() ? 0 : exports[0].FunctionRva) + 2);
        map.VBHeaderAddress = r.ReadDWord();
    }
    if (type == 1 || type == 3 || type == 4) {
        const std::uint64_t offset = FileOffsetOf(ctx, map.VBHeaderAddress);
        map.VBHeaderOffset = offset < r.FileLength() ? static_cast<std::uint32_t>(offset) : r.FileLength();
        r.Seek(map.VBHeaderOffset);
    }
    if (type != 1) {
        ctx.ErrorStatus = 204;
        ReportError(ctx);
        return false;
    }
    CheckVBSignature(ctx);
    if (Failed(ctx)) return false;

    map.VBHeaderOffsetCopy = map.VBHeaderOffset;
    ProgressState& p = w.Progress;
    p.PassCaption = "Pass #1 - Forms and Controls";
    p.PassVisible = p.ControlPctVisible = p.ProcedureProgressTextVisible = p.ProcPctVisible = true;
    p.ProcPct = "(000/000)";
    ctx.Yield();
    if (Failed(ctx)) return false;

    const auto& sections = ctx.Model.Pe.Sections;
    const std::uint16_t resource = ctx.Model.Pe.ResourceSectionIndex;
    map.ResourceOffset = resource < sections.size() ? sections[resource].PointerToRawData : 0;
    r.Seek(map.ResourceOffset);
    FindVersionResource(ctx);
    if (map.VersionResourceOffset != 0) {
        r.Seek(map.VersionResourceOffset);
        ReadVersionResource(ctx);
        if (Failed(ctx)) return false;
    }
    ChooseCodePage(ctx);

    ProjectStrings& s = ctx.Model.Strings;
    if (map.VersionResourceOffset == 0) {
        for (std::string* text : {&s.Comments, &s.CompanyName, &s.FileDescription, &s.LegalCopyright, &s.LegalTrademarks,
                                  &s.ProductName, &s.FileVersion, &s.ProductVersion, &s.InternalName,
                                  &s.OriginalFilename, &s.AppTitle, &s.HelpFile, &s.ProjectName, &s.ExeName})
            *text = kNoData;
        // The project file keeps its name without a version resource too.
        w.CompositeFiles[0].Tag = ctx.Paths.TargetBaseName + ".vbp";
        w.CompositeFileList.Add(w.CompositeFiles[0].Tag);
    } else {
        ReadVersionStrings(ctx);
        if (Failed(ctx)) return false;
        ReadProjectDescription(ctx);
        if (Failed(ctx)) return false;
        ReadLibraryName(ctx);
        if (Failed(ctx)) return false;

        ProjectDataPanel& panel = w.Panel;
        panel.Comments = s.Comments;
        panel.CompanyName = s.CompanyName;
        panel.FileDescription = s.FileDescription;
        panel.CopyRight = s.LegalCopyright;
        panel.TradeMark = s.LegalTrademarks;
        panel.ProdName = s.ProductName;
        panel.FileVersion = s.FileVersion;
        panel.ProdVersion = s.ProductVersion;
        panel.IntName = s.InternalName;
        panel.OrgName = s.OriginalFilename;
        panel.DiscName = ctx.Paths.TargetFileTitle;
        panel.AppTitle = s.AppTitle;
        panel.HelpFile = s.HelpFile;
        panel.ProjName = s.ProjectName;
        panel.ProjDesc = s.ProjectDescription;
        const auto& names = AppTypeNames();
        panel.AppType = (ctx.Model.ProjectType < names.size() ? names[ctx.Model.ProjectType] : std::string()) + ";" +
                        ctx.Model.TargetLibraryName;
        basKoruCompositeFiles::BeginProjectFile(ctx, ctx.Model.ProjectType);
        OutputList& project = w.CompositeFiles[0].Lines;
        const std::pair<const char*, const std::string*> keys[] = {
            {"HelpFile=", &panel.HelpFile},
            {"Title=", &panel.AppTitle},
            {"ExeName32=", &panel.OrgName},
            {"Name=", &panel.ProjName},
            {"Description=", &panel.ProjDesc},
            {"VersionComments=", &panel.Comments},
            {"VersionCompanyName=", &panel.CompanyName},
            {"VersionFileDescription=", &panel.FileDescription},
            {"VersionLegalCopyright=", &panel.CopyRight},
            {"VersionLegalTrademarks=", &panel.TradeMark},
            {"VersionProductName=", &panel.ProdName},
        };
        for (const auto& [key, value] : keys) project.Add(std::string(key) + "\"" + *value + "\"");
    }

    ReadProjectInfo(ctx);
    if (Failed(ctx)) return false;
    ctx.Yield();
    FindStartupModule(ctx);
    if (Failed(ctx)) return false;
    w.Panel.SUM = map.StartupModuleText;
    ReadExternalTable(ctx);
    if (Failed(ctx)) return false;
    FindObjectArray(ctx);
    if (Failed(ctx)) return false;
    ReadFirstDescriptorPointer(ctx);
    if (Failed(ctx)) return false;
    ReadObjectTable(ctx);
    if (Failed(ctx)) return false;
    SortExternalRecords(ctx);
    if (Failed(ctx)) return false;
    ReadGuiTable(ctx);
    if (Failed(ctx)) return false;
    ReadVBHeader(ctx);
    return !Failed(ctx);
}

bool OpenOutputs(RunContext& ctx) {
    if (MakeOutputFolder(ctx))
        ctx.Report = OpenOutputFile(ctx, ctx.Paths.TargetBaseName + ".txt", FileStore::Mode::Create);
    if (!ctx.Report) {
        ctx.ErrorStatus = 290;
        ReportError(ctx);
        return false;
    }
    if (ctx.Options().IDCOption == 1 || ctx.Options().IDCOption == 2) {
        ctx.Script = OpenOutputFile(ctx, ctx.Paths.TargetBaseName + ".idc", FileStore::Mode::Create);
        if (!ctx.Script) {
            ctx.ErrorStatus = 290;
            ReportError(ctx);
            return false;
        }
        ScriptWriter(ctx).WriteHeader();
    }
    WriteReportHeader(ctx, ctx.Model);
    return true;
}

void ShowFormProgress(RunContext& ctx, std::size_t i) {
    ProgressState& p = ctx.Out.Progress;
    const std::size_t count = ctx.Model.FormCount();
    p.ProgressFraction = count == 0 ? 1.0 : std::min(1.0, static_cast<double>(i) / static_cast<double>(count));
    p.ControlPct = "(" + std::to_string(i) + "/" + std::to_string(count) + ")";
    p.ProcPct = "(000/000)";
    ctx.Yield();
}

// Reads the data-pool address of the object at ObjectInfoOffset. An ObjectInfo too near the file's
// end is refused at once with 207; an Abort waits for the object's own check, so that its error
// block goes into the object's own source list.
bool DataPoolAddressRead(RunContext& ctx) {
    ctx.DataPoolAddress = ReadDataPoolAddress(ctx);
    return !(ctx.Reader.Overran() && Failed(ctx));
}

bool IsProcedurePassFormType(std::uint32_t type) {
    return type == ObjectType::Form || type == ObjectType::PropertyPage || type == ObjectType::UserControl ||
           type == ObjectType::UserDocument;
}

// Step 7 of a form: the procedure pass of the form-kind object that the form data belongs to. Of
// several form-kind objects of one name, the k-th form data of that name belongs to the k-th object.
bool FormProcedurePass(RunContext& ctx, std::size_t occurrence) {
    ProjectModel& m = ctx.Model;
    const std::string& formName = ctx.Form.FormName;
    std::size_t seen = 0;
    for (std::size_t j = 0; j < m.FormCount(); ++j) {
        if (m.FormNames[j] != formName || seen++ != occurrence) continue;
        ctx.ObjectInfoOffset = m.FormInfoOffsets[j];
        const std::size_t owner = ObjectIndexByName(ctx, formName);
        if (owner == 0 || !IsProcedurePassFormType(m.ObjectRecords[owner - 1].TypeFlags)) break;
        ClearWalkNames(ctx);
        ctx.Walk.CurrentObjectName = formName;
        if (!DataPoolAddressRead(ctx)) return false;
        RecoverDeclares(ctx, ctx.ObjectInfoOffset);
        if (Failed(ctx)) return false;
        WalkEventSinks(ctx);
        if (Failed(ctx)) return false;
        ctx.Walk.CurrentControlKind = ctx.Walk.CurrentFormKindName;
        ctx.Walk.CurrentEventName.clear();
        ctx.Walk.CurrentEventCodeOffset = 0;
        ctx.Walk.ProcedureOwnerName.clear();
        ctx.Walk.CurrentProcedureName.clear();
        ctx.Walk.CurrentProcedureCodeOffset = 0;
        ListFormProcedures(ctx);
        break;
    }
    ClearWalkNames(ctx);
    return !Failed(ctx);
}

// How many form data entries before entry i carry the same name.
std::size_t FormDataOccurrence(const ProjectModel& m, std::size_t i) {
    return static_cast<std::size_t>(
        std::count(m.FormDataNames.begin(), m.FormDataNames.begin() + static_cast<std::ptrdiff_t>(i), m.FormDataNames[i]));
}

bool PassOne(RunContext& ctx) {
    ProjectModel& m = ctx.Model;
    RunOutputs& w = ctx.Out;
    for (std::size_t i = 1; m.FormDataPositions[i - 1] != 0; ++i) {
        // An Abort at the progress yield is reported after the header, into the form's own list.
        ShowFormProgress(ctx, i);
        ResetControlModules(ctx);
        ctx.Form.NestingDepth = 1;
        ctx.Form.NestingKinds[1] = "FORM";
        basKoruForm::ReadObjectHeader(ctx, m.FormDataPositions[i - 1]);
        if (Failed(ctx)) return false;
        WalkControlTree(ctx);
        if (Failed(ctx)) return false;
        ctx.Yield();
        OutputList& source = w.CurrentSourceList().Lines;
        source.Add("End");
        source.Add(VbNameLine(ctx.Form.FormName));
        source.Add(" ");
        if (ctx.PseudoCode()) {
            ctx.EventCodeList.clear();
            ctx.Pcode.CurrentInterface.GuidText.clear();
            ctx.Pcode.CurrentInterface.Address = 0;
            if (!FormProcedurePass(ctx, FormDataOccurrence(m, i - 1))) return false;
        }
        AddObjectDetails(ctx, {" ", "----------End FORM---------", kRule});
        w.ObjectDetailsCaption = "Module Details";
        if (Failed(ctx)) return false;
        ctx.Yield();
    }
    return true;
}

void AfterPassOne(RunContext& ctx) {
    RunOutputs& w = ctx.Out;
    ReadComponents(ctx);
    WriteObjectLines(ctx);
    // Lists 0 and those of the form-kind objects end with a blank line.
    const int forms = std::min<int>(w.CompositeIndex, static_cast<int>(ctx.Model.FormCount()));
    for (int i = 0; i <= forms; ++i) {
        OutputList& list = w.CompositeFiles[static_cast<std::size_t>(i)].Lines;
        list.Add(" ");
        list.SelectLast();
        if (i == 0) ctx.Yield();
    }
    w.Progress.ProgressFraction = 1;
    w.Progress.ControlPct.clear();
    w.Progress.ProcPct.clear();
}

void ShowModuleProgress(RunContext& ctx, std::size_t i) {
    ProgressState& p = ctx.Out.Progress;
    const std::size_t count = ctx.Model.ModuleCount();
    p.ProgressFraction = static_cast<double>(i) / static_cast<double>(count);
    p.ControlPct = "(" + std::to_string(i) + "/" + std::to_string(count) + ")";
    p.ProcPct = "(000/000)";
    ctx.Yield();
}

bool PassTwo(RunContext& ctx) {
    ProjectModel& m = ctx.Model;
    RunOutputs& w = ctx.Out;
    ProgressState& p = w.Progress;
    p.ProgressFraction = 0;
    p.ProcedureProgressFraction = 0;
    p.PassCaption = "Pass #2 - Modules and Classes";
    p.ProcPct = "(000/000)";
    ctx.EventCodeList.clear();
    for (std::size_t i = 0; i < m.ModuleCount(); ++i) {
        ClearWalkNames(ctx);
        ShowModuleProgress(ctx, i + 1);
        const std::string& name = m.ModuleNames[i];
        ctx.ObjectInfoOffset = m.ModuleInfoOffsets[i];
        if (!DataPoolAddressRead(ctx)) return false;
        const bool isClass = m.ModuleKinds[i] == ObjectType::ClassModule;
        w.ObjectDetailsCaption = "Module Details [" + name + "]";
        ctx.Walk.CurrentObjectName = name;
        ctx.Walk.CurrentControlKind = isClass ? "Class" : "Module";
        if (isClass)
            AddObjectDetails(ctx, {" ", kRule, "----------Begin CLASS----------"});
        else
            AddObjectDetails(ctx, {" ", kRule, "----------Begin MODULE----------", " "});
        if (ctx.Options().ShowOffsets) AddObjectDetails(ctx, {OffsetText(ctx.ObjectInfoOffset)});
        basKoruCompositeFiles::BeginCodeFile(ctx, name, m.ModuleKinds[i]);
        ctx.Yield();
        if (isClass) {
            OutputList& source = w.CurrentSourceList().Lines;
            source.Add("     '{Unknown}");
            source.Add("END");
            source.Add(VbNameLine(name));
            source.Add(" ");
        }
        RecoverModuleDeclares(ctx, ctx.ObjectInfoOffset);
        if (Failed(ctx)) return false;
        if (isClass) {
            ReadClassEvents(ctx);
            ListClassProcedures(ctx, i);
            if (Failed(ctx)) return false;
        } else {
            ListModuleProcedures(ctx, i);
        }
        AddObjectDetails(ctx, {" ", isClass ? "----------End CLASS---------" : "----------End MODULE---------", kRule});
        w.ObjectDetailsCaption = "Module Details";
        if (Failed(ctx)) return false;
        ctx.Yield();
        w.CurrentSourceList().Lines.Add(" ");
        w.CurrentSourceList().Lines.SelectLast();
    }
    return true;
}

void Tail(RunContext& ctx) {
    RunOutputs& w = ctx.Out;
    w.Progress.ProgressFraction = 0;
    w.Progress.ControlPct = "(000/000)";
    const std::size_t items = w.ExternalsPool.Count();
    w.ExternalsPool.AddUnsorted("--End of externals list--");
    w.ExternalsPool.AddUnsorted("--Item count: " + std::to_string(items) + "--");
    w.ExternalsPool.SelectLast();
    ctx.Yield();

    WriteObjectDetails(ctx);
    WriteExternalList(ctx, ctx.Model.Pe);
    bool written = ctx.Report && ctx.Report->Close();
    ctx.Report.reset();
    if (ctx.Script) {
        ScriptWriter(ctx).WriteFooter();
        written = ctx.Script->Close() && written;
        ctx.Script.reset();
    }
    written = CompositeSaveAll(ctx) && written;
    // A file that could not be written is an error, once everything that could be written was; a
    // status already pending (an Abort at the last yields, a failed report write) keeps its number.
    if (ctx.ErrorStatus == 0 && !written) ctx.ErrorStatus = 290;
    if (Failed(ctx)) return;
    EndPoolsWithBlankLine(w);
}

}  // namespace

std::uint32_t ReadDataPoolAddress(RunContext& ctx) {
    BeginReads(ctx);
    ctx.Reader.Seek(static_cast<std::uint64_t>(ctx.ObjectInfoOffset) + 52);
    const std::uint32_t address = ctx.Reader.ReadDWord();
    FailedOnOverrun(ctx, kInternalFileError);
    ctx.LastReadValue = address;
    return address;
}

std::string DoneCaption(const RunContext& ctx) {
    return "Extraction Complete" + std::to_string(ctx.Model.FormCount()) + "_" + std::to_string(ctx.Model.ModuleCount()) +
           (ctx.FormProperty63Seen ? "*" : "");
}

std::string DoneText() {
    std::string text;
    for (const char* line : {"Control Extraction completed.", " ----------------------------------",
                             " Output files are located in the KORU <EXTRACT> subdirectory.",
                             " ----------------------------------",
                             " Click on the graphic image in the <IMAGE POOL> to display the",
                             " image <GRAPHIC VIEW> details.  Click on the graphic image in the",
                             " <GRAPHIC VIEW> details to return to <MODULE DETAILS>.",
                             " Use the <VERTICAL SLIDE BAR> to select the desired image.",
                             " If the image in <GRAPHIC VIEW> details is too large for full view,",
                             " use the <U/D> and <L/R> slide bars to move the image position.",
                             " ---------------------------------"}) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string TargetBaseNameOf(const std::string& fileTitle) {
    std::string base = fileTitle;
    if (fileTitle.size() > 4 && fileTitle[fileTitle.size() - 4] == '.') base = fileTitle.substr(0, fileTitle.size() - 4);
    // A name made only of dots would name the folder itself or its parent.
    if (base.find_first_not_of('.') == std::string::npos) base = std::string(base.size(), '_');
    return base.empty() ? "_" : base;
}

void ResetProjectStrings(RunContext& ctx) {
    ctx.Model.Strings = ProjectStrings{};
    ctx.Model.Map.StartupModuleText.clear();
    ctx.Model.Map.CodeType.clear();
}

void RunExtraction(RunContext& ctx) {
    ctx.Reader.Attach(&ctx.Image);
    ctx.TargetOpen = true;
    // Until the target's code page is chosen, the one given, else the default.
    ctx.Model.CodePage = ctx.Options().CodePage != 0 ? ctx.Options().CodePage : kDefaultCodePage;
    ctx.Out.CodePage = ctx.Model.CodePage;
    ctx.Paths.TargetBaseName = TargetBaseNameOf(ctx.Paths.TargetFileTitle);
    ctx.FileNames.Reserve(ctx.Paths.TargetBaseName + ".vbp");
    if (!ParseChain(ctx)) return;
    if (!OpenOutputs(ctx)) return;
    if (!PassOne(ctx)) return;
    AfterPassOne(ctx);
    if (ctx.PseudoCode() && !PassTwo(ctx)) return;
    Tail(ctx);
}

}  // namespace redere6
