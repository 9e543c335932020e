#include "target/run/RunExtraction.h"

#include <span>
#include <string>
#include <vector>

#include "idc/ScriptWriter.h"
#include "pcode/ImportSlotNames.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/OutputFolder.h"
#include "sourcefiles/SafeFileNames.h"
#include "target/model/ParseVisitor.h"
#include "target/output/Report.h"
#include "target/output/ShowParse.h"
#include "target/read/ExternalTable.h"
#include "target/read/ObjectTable.h"
#include "target/read/PeReader.h"
#include "target/read/VbProjectReader.h"
#include "target/run/ErrorReporter.h"
#include "target/run/Passes.h"
#include "target/run/StepStatus.h"

namespace redere6 {

namespace {

// Lets the window catch up: an Abort pressed meanwhile ends the step with UserAbort.
RunError Yielded(RunContext& ctx) {
    ctx.Yield();
    return RunErrorOf(ctx.ErrorStatus);
}

// Shows the tables the parse chain reads item by item, yielding between items.
class ShownParse final : public ParseVisitor {
public:
    explicit ShownParse(RunContext& ctx) : ctx_(ctx) {}

    void DeclaredRoutine(const std::string& text) override { ShowDeclaredRoutine(ctx_.Out, text); }
    RunError ExternalEntryRead() override { return Yielded(ctx_); }
    RunError ObjectNamed(const ObjectRecord& object) override {
        ShowObjectNamed(ctx_.Out, object);
        const RunError yielded = Yielded(ctx_);
        ShowObjectCaption(ctx_.Out, object);
        return yielded;
    }
    // The objects' lines of the project file: each object's goes in after the first line, before
    // those of the objects read earlier. They are put in at once when the object table has been
    // read, however it ends, so that 65,535 objects do not move the lines before them 65,535 times,
    // and so that every object's own name is known before a repeat is given a suffix.
    void ObjectRead(const ObjectRecord& object) override { objects_.emplace_back(object.TypeFlags, object.Name); }
    void ObjectTableEnded(bool whole) override {
        if (whole) ShowObjectTableEnd(ctx_.Out, ctx_.Model.Map.ObjectCount);
        const int codePage = ctx_.Model.CodePage;
        for (const auto& [type, name] : objects_) ctx_.FileNames.Expect(name, codePage);
        std::vector<std::string> lines;
        lines.reserve(objects_.size());
        for (const auto& [type, name] : objects_)
            lines.push_back(ProjectObjectLine(ctx_.FileNames, type, name, codePage));
        ctx_.Out.CompositeFiles[0].Lines.Insert(1, std::vector<std::string>(lines.rbegin(), lines.rend()));
        objects_.clear();
    }

private:
    RunContext& ctx_;
    std::vector<std::pair<std::uint32_t, std::string>> objects_;
};

const TargetView& File(const RunContext& ctx) { return ctx.Target.View(); }

// The section table's error is reported after the import walk, which replaces it with its own
// when it fails too. What the walk read is shown and indexed however it ends. A 64-bit program,
// whose lookup tables hold entries of another width, is refused before the walk, once its
// sections tell whether its copy was cut.
RunError SectionsAndImports(RunContext& ctx) {
    const RunError sections = ReadSectionTable(File(ctx), ctx.Model);
    if (SixtyFourBit(ctx.Model.Pe)) return RunError::NotVbInterpreter;
    const RunError imports = ReadImports(File(ctx), ctx.Model);
    ShowImportedLibraries(ctx.Out, ctx.Model.Pe);
    IndexImportSlots(ctx.Pcode, ctx.Model.Pe);
    // A name read from an earlier target never stands for one of this target's.
    ctx.Pcode.LastName = {};
    return imports != RunError::None ? imports : sections;
}

RunError Exports(RunContext& ctx) {
    const RunError error = ReadExports(File(ctx), ctx.Model);
    ShowExportedNames(ctx.Out, ctx.Model.Pe);
    return error;
}

RunError RuntimeDll(RunContext& ctx) {
    ctx.Model.ImageBase = ctx.Model.Pe.Optional.ImageBase;
    return CheckRuntimeDll(ctx.Model);
}

RunError PassOneCaption(RunContext& ctx) {
    ctx.Model.Map.VBHeaderOffsetCopy = ctx.Model.Map.VBHeaderOffset;
    ProgressState& p = ctx.Out.Progress;
    p.PassCaption = "Pass #1 - Forms and Controls";
    p.PassVisible = p.ControlPctVisible = p.ProcedureProgressTextVisible = p.ProcPctVisible = true;
    p.ProcPct = "(000/000)";
    return Yielded(ctx);
}

RunError VersionResource(RunContext& ctx) {
    if (const RunError error = FindVersionResource(File(ctx), ctx.Model); error != RunError::None) return error;
    if (ctx.Model.Map.VersionResourceOffset == 0) return RunError::None;
    return ReadVersionResource(File(ctx), ctx.Model);
}

// The forms' texts it may read for the choice are read again in Pass #1: the run's reading stays
// where the version resource left it.
RunError CodePage(RunContext& ctx) {
    const FileOffset reading = ctx.Target.LastReadEnd();
    const RunError error = ChooseCodePage(File(ctx), ctx.Model, ctx.Options().CodePage);
    ctx.Target.MarkAt(reading);
    ShowCodePage(ctx.Out, ctx.Model);
    ShowCodePageIgnored(ctx, ctx.Options().CodePageIgnored);
    ShowCodePageNotGuessed(ctx, ctx.Model);
    return error;
}

// The report, script and project file take their name once the project's own name is known (a
// target named in another script leaves none of its name in a file name), before any object's
// file is named.
void NameProjectFiles(RunContext& ctx, std::string_view projectName) {
    ctx.Paths.TargetBaseName = ProjectFilesBaseName(ctx.Paths.TargetFileTitle, projectName, ctx.Model.CodePage);
    ctx.FileNames.Reserve(ctx.Paths.TargetBaseName + ".vbp");
}

RunError ProjectTexts(RunContext& ctx) {
    if (ctx.Model.Map.VersionResourceOffset == 0) {
        MarkProjectTextsMissing(ctx.Model.Strings);
        NameProjectFiles(ctx, {});
        ShowProjectFileName(ctx);
        return RunError::None;
    }
    for (const auto read : {ReadVersionStrings, ReadProjectDescription, ReadLibraryName})
        if (const RunError error = read(File(ctx), ctx.Model); error != RunError::None) return error;
    const std::string& projectName = ctx.Model.Strings.ProjectName;
    NameProjectFiles(ctx, projectName == kInvalidHeaderText ? std::string_view() : projectName);
    ShowProjectTexts(ctx, ctx.Model);
    return RunError::None;
}

RunError ProjectInfo(RunContext& ctx) {
    const RunError error = ReadProjectInfo(File(ctx), ctx.Model);
    ShowCodeType(ctx.Out, ctx.Model);
    return error;
}

// The run yields before the start-up object is read; an abort there is reported once it has been
// read and its Startup line shown, unless the step refuses the target itself.
RunError StartupModule(RunContext& ctx) {
    const RunError yielded = Yielded(ctx);
    const RunError error = FindStartupModule(File(ctx), ctx.Model);
    ShowStartupLine(ctx.Out, ctx.Model);
    if (error != RunError::None) return error;
    if (yielded != RunError::None) return yielded;
    ShowStartupModule(ctx.Out, ctx.Model);
    return RunError::None;
}

RunError ExternalTable(RunContext& ctx) {
    ShownParse shown(ctx);
    return ReadExternalTable(File(ctx), ctx.Model, shown);
}

RunError ObjectTable(RunContext& ctx) {
    ShownParse shown(ctx);
    return ReadObjectTable(File(ctx), ctx.Model, ctx.MethodNameEntries, shown);
}

// A step of the run: it reads into the model, shows what it read, and tells how it ended.
using RunStep = RunError (*)(RunContext& ctx);

// The parse chain, in file order: each step reads into the model, then shows what it read.
constexpr RunStep kParseChain[] = {
    [](RunContext& ctx) { return CheckDosSignature(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return ReadDosHeader(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return CheckPeSignature(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return ReadFileHeader(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return ReadOptionalHeader(File(ctx), ctx.Model); },
    SectionsAndImports,
    Exports,
    RuntimeDll,
    [](RunContext& ctx) { return RecognizeEntryStub(File(ctx), ctx.Model, ctx.Paths.TargetPath); },
    [](RunContext& ctx) { return LocateVbHeader(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return CheckVBSignature(File(ctx), ctx.Model); },
    PassOneCaption,
    VersionResource,
    CodePage,
    ProjectTexts,
    ProjectInfo,
    StartupModule,
    ExternalTable,
    [](RunContext& ctx) { return FindObjectArray(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return ReadFirstDescriptorPointer(File(ctx), ctx.Model); },
    ObjectTable,
    [](RunContext& ctx) { return SortExternalRecords(ctx.Model); },
    [](RunContext& ctx) { return ReadGuiTable(File(ctx), ctx.Model); },
    [](RunContext& ctx) { return ReadVBHeader(File(ctx), ctx.Model); },
};

RunError OpenOutputs(RunContext& ctx) {
    if (MakeOutputFolder(ctx)) ctx.Report = OpenOutputFile(ctx, ctx.Paths.TargetBaseName + ".txt", WriteAt::Create);
    if (!ctx.Report) return RunError::FileError;
    if (ctx.Options().IDCOption == 1 || ctx.Options().IDCOption == 2) {
        ctx.Script =
            ContentLinesOnly(OpenOutputFile(ctx, ctx.Paths.TargetBaseName + ".idc", WriteAt::Create), ctx.Budget);
        if (!ctx.Script) return RunError::FileError;
        ScriptWriter(ctx).WriteHeader();
    }
    WriteReportHeader(ctx, ctx.Model);
    return RunError::None;
}

// The run's one error path: the error becomes the run's status and is reported.
bool Failed(RunContext& ctx, RunError error) {
    if (!FailReplacingPending(ctx, error)) return false;
    ReportError(ctx);
    return true;
}

bool RunSteps(RunContext& ctx, std::span<const RunStep> steps) {
    for (const RunStep& step : steps)
        if (Failed(ctx, step(ctx))) return false;
    return true;
}

}  // namespace

std::string DoneCaption(const RunContext& ctx) {
    return "Extraction Complete" + std::to_string(ctx.Model.FormCount()) + "_" +
           std::to_string(ctx.Model.ModuleCount()) + (ctx.Form.FormProperty63Seen ? "*" : "");
}

std::string DoneText() {
    std::string text;
    for (const char* line :
         {"Control Extraction completed.", " ----------------------------------",
          " Output files are located in the KORU <EXTRACT> subdirectory.", " ----------------------------------",
          " Click on the graphic image in the <IMAGE POOL> to display the",
          " image <GRAPHIC VIEW> details.  Click on the graphic image in the",
          " <GRAPHIC VIEW> details to return to <MODULE DETAILS>.",
          " Use the <VERTICAL SLIDE BAR> to select the desired image.",
          " If the image in <GRAPHIC VIEW> details is too large for full view,",
          " use the <U/D> and <L/R> slide bars to move the image position.", " ---------------------------------"}) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void ResetProjectStrings(RunContext& ctx) {
    ctx.Model.Strings = ProjectStrings{};
    ctx.Model.Map.StartupModuleText.clear();
    ctx.Model.Map.Code = CodeKind::Unknown;
}

namespace {

// The run from its target's headers to its last file.
void RunParts(RunContext& ctx) {
    ctx.Target.Attach(&ctx.Image);
    ctx.TargetOpen = true;
    ctx.Budget.Start(ctx.Target.Length(), ctx.Bounds);
    // Until the target's code page is chosen, the one given, else the default.
    ctx.Model.CodePage = ctx.Options().CodePage != 0 ? ctx.Options().CodePage : kDefaultCodePage;
    ctx.Model.CodePageChosenBy = ctx.Options().CodePage != 0 ? CodePageSource::Option : CodePageSource::Default;
    ShowCodePage(ctx.Out, ctx.Model);
    ctx.Paths.TargetBaseName = TargetBaseNameOf(ctx.Paths.TargetFileTitle);
    if (!RunSteps(ctx, kParseChain) || Failed(ctx, OpenOutputs(ctx))) return;
    ReserveStructure(ctx);
    if (!PassOne(ctx)) return;
    AfterPassOne(ctx);
    if (ctx.PseudoCode()) {
        if (!PassTwo(ctx)) return;
    } else {
        WriteEmptyCodeFiles(ctx);
    }
    FinishRun(ctx);
}

// The run ends with the error, reported once, whatever it ended with before.
void EndWith(RunContext& ctx, RunError error) {
    if (ctx.ErrorStatus == ErrorNumber(error)) return;
    ctx.ErrorStatus = ErrorNumber(error);
    ReportError(ctx);
}

// Whether the run's status is a numbered error of the target: neither a stop nor a file error.
bool StoppedByTheTarget(const RunContext& ctx) {
    const int status = ctx.ErrorStatus;
    return status != 0 && status != ErrorNumber(RunError::UserAbort) && status != ErrorNumber(RunError::FileError);
}

// The comment that ends each source file of a run the target's error stopped: where and why.
std::string StoppedComment(const RunContext& ctx) {
    const std::string& message = ctx.ErrorText;
    std::string where;
    if (const SourceList& list = ctx.Out.CurrentSourceList(); ctx.Out.CompositeIndex != 0 && !list.Tag.empty())
        where = " in " + list.Tag;
    return "Output stopped" + where + ": Error #" + std::to_string(ctx.ErrorStatus) + " " +
           OneLine(message.substr(0, message.find("\r\n"))) + " " +
           OffsetText(ctx.ErrorFilePosition == 0 ? 0 : ctx.ErrorFilePosition - 1);
}

// The run's files, all closed now, go into the output folder when the run ended with Done or a
// numbered error of the target, whose source files are first written well-formed. A stop asked for before the first
// rename (looked at once more right before it, once the files are synced, since it may have come after the run's last
// check or during the syncs) leaves the folder as the run found it, and so does a file the store could not write:
// nothing is published, and the run ends with the file error, whatever it ended with before. Nor does a run that a
// failure of the system at the Library folder ended, although its hold saw no write fail.
void PublishOutputs(RunContext& ctx) {
    // A file that cannot be written is kept by the store, which then publishes nothing.
    if (ctx.OutputFolderHold && StoppedByTheTarget(ctx)) SaveStoppedFiles(ctx, StoppedComment(ctx));
    bool stopped = ctx.ErrorStatus == ErrorNumber(RunError::UserAbort);
    const bool failed = ctx.LibrarySystemFailure.has_value();
    const int status = ctx.ErrorStatus;
    const PublishGate mayMove = [&] {
        ctx.Yield();
        if (ctx.ErrorStatus == status) return true;
        ctx.ErrorStatus = status;
        stopped = true;
        return false;
    };
    if (!EndOutputFolder(ctx, !stopped && !failed, mayMove) && !stopped) EndWith(ctx, RunError::FileError);
    if (stopped) EndWith(ctx, RunError::UserAbort);
}

}  // namespace

void RunExtraction(RunContext& ctx) {
    RunParts(ctx);
    PublishOutputs(ctx);
}

}  // namespace redere6