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
#include "target/run/Passes.h"
#include "target/run/ProcedurePasses.h"
#include "target/model/ReadChecks.h"
#include "target/output/Report.h"
#include "target/read/VbProjectReader.h"

namespace redere6 {

namespace {

constexpr const char* kNoData = "No data available";

bool Failed(RunContext& ctx) { return ReportIfFailed(ctx); }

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
}  // namespace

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
    FinishRun(ctx);
}

}  // namespace redere6