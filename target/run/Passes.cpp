#include "target/run/Passes.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formdata/ObjectHeaderReader.h"
#include "idc/ScriptWriter.h"
#include "platform/AsciiCase.h"
#include "sourcefiles/CompositeFiles.h"
#include "sourcefiles/VbNames.h"
#include "target/model/HexText.h"
#include "target/output/Report.h"
#include "target/output/ShowDeclares.h"
#include "target/read/DeclaredRoutines.h"
#include "target/read/ObjectInfoReader.h"
#include "target/read/ObjectTable.h"
#include "target/run/ComponentLines.h"
#include "target/run/ControlContainers.h"
#include "target/run/ErrorReporter.h"
#include "target/run/PassHooks.h"
#include "target/run/ProcedurePasses.h"
#include "target/run/ReferenceLines.h"
#include "target/run/RunExtraction.h"
#include "target/run/ShownFormData.h"
#include "target/run/StepStatus.h"
#include "vocabulary/EventListers.h"

namespace redere6 {

namespace {

const std::string kRule(58, '=');

// The one error path of the passes: a step's own error joins the run status (a pending status keeps
// its number), and a status is reported into the current source list. True when the pass stops.
bool Failed(RunContext& ctx, RunError step = RunError::None) {
    FailKeepingPending(ctx, step);
    return ReportIfFailed(ctx);
}

void ClearWalkNames(RunContext& ctx) { ctx.Walk = WalkNames{}; }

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
[[nodiscard]] RunError ReadDataPool(RunContext& ctx) {
    DataPoolField field;
    const RunError read = ReadObjectDataPool(ctx.Target.View(), FileOffset(ctx.ObjectInfoOffset), field);
    ctx.DataPoolAddress = field.Pool.Value();
    ctx.LastReadValue = field.Pool.Value();
    return LeaveReaderAt(ctx, read, field.Stop);
}

// The Declare statements in the constant pool of the object at ObjectInfoOffset. Refusing the pool
// (too many methods, entries outside the file) replaces a pending Abort; an ObjectInfo outside the
// file does not.
[[nodiscard]] RunError RecoverDeclares(RunContext& ctx, DeclareOwner owner) {
    const TargetView& file = ctx.Target.View();
    const FileOffset info(ctx.ObjectInfoOffset);
    DeclarePoolHead head;
    if (const RunError read = ReadDeclarePoolHead(file, info, owner, head); read != RunError::None)
        return LeaveReaderAt(ctx, read, head.Stop);
    DeclareScan scan;
    const RunError scanned = ScanDeclarePool(file, ctx.Model.ImageBase, ctx.PoolEntries, info, owner, head, scan);
    if (FailReplacingPending(ctx, scanned)) return LeaveReaderAt(ctx, scanned, head.Stop);
    ShowDeclares(ctx, *ctx.Catalogue, owner, scan);
    return RunError::None;
}

// Reads the object header and the own properties of the form data at the 1-based position, and
// begins the form's source file. An unknown kind replaces a pending Abort; other errors do not.
[[nodiscard]] RunError BeginForm(RunContext& ctx, std::uint32_t formDataPosition) {
    ShownFormData sink(ctx);
    Cursor at(ctx.Target.View(), FileOffset(formDataPosition - 1ull));
    ctx.Form.CodePage = ctx.Model.CodePage;
    const RunError read = ReadObjectHeader(at, FileOffset(formDataPosition - 1ull), ctx.Form, sink);
    ctx.Form.NextBlock = at.Offset();
    // The control tree goes on from there, and an error is shown there.
    ctx.Target.MarkAt(at.Offset());
    if (read == RunError::UnknownFormType) FailReplacingPending(ctx, read);
    return read;
}

bool IsProcedurePassFormType(std::uint32_t type) {
    return type == ObjectType::Form || type == ObjectType::PropertyPage || type == ObjectType::UserControl ||
           type == ObjectType::UserDocument;
}

// The class key of a form kind, as its event lister names it; empty for a kind of no lister.
std::string_view FormClassKey(FormKind kind) {
    const EventLister* lister = EventListerOf(static_cast<int>(kind));
    return lister && lister->Family == ListerFamily::FormKind ? lister->KindText : std::string_view{};
}

// The form-kind object each form data entry belongs to, null for none. VB names are case-blind,
// so letter case does not tell them apart: of several form-kind objects of one name, the k-th form
// data of that name belongs to the k-th object.
std::vector<const ObjectEntry*> FormObjectsOfFormData(const ProjectModel& m) {
    std::unordered_map<std::string, std::vector<const ObjectEntry*>> objects;
    for (const ObjectEntry& form : m.Forms) objects[AsciiLower(form.Name)].push_back(&form);
    std::unordered_map<std::string, std::size_t> seen;
    std::vector<const ObjectEntry*> owners;
    owners.reserve(m.FormData.size());
    for (const FormDataEntry& entry : m.FormData) {
        const std::string key = AsciiLower(entry.Name);
        const auto named = objects.find(key);
        const std::size_t k = seen[key]++;
        owners.push_back(named != objects.end() && k < named->second.size() ? named->second[k] : nullptr);
    }
    return owners;
}

// The event handlers and procedures of a form-kind object; false when the run status stopped them.
bool WalkFormObject(RunContext& ctx, const ObjectEntry& form) {
    ProjectModel& m = ctx.Model;
    ctx.ObjectInfoOffset = form.InfoOffset;
    const std::size_t owner = ObjectIndexByName(m, form.Name, ctx.ObjectInfoOffset);
    if (owner == 0 || !IsProcedurePassFormType(m.ObjectRecords[owner - 1].TypeFlags)) return true;
    ClearWalkNames(ctx);
    ctx.Walk.CurrentObjectName = form.Name;
    ctx.Walk.WalkedFormClass = FormClassKey(ctx.Form.Kind);
    if (const RunError read = ReadDataPool(ctx); read != RunError::None && Failed(ctx, read)) return false;
    if (Failed(ctx, RecoverDeclares(ctx, DeclareOwner::FormKind))) return false;
    WalkEventSinks(ctx);
    if (Failed(ctx)) return false;
    ctx.Walk.CurrentControlKind = ctx.Walk.CurrentFormKindName;
    ctx.Walk.CurrentEventName.clear();
    ctx.Walk.CurrentEventCodeOffset = 0;
    ctx.Walk.ProcedureOwnerName.clear();
    ctx.Walk.CurrentProcedureName.clear();
    ctx.Walk.CurrentProcedureCodeOffset = 0;
    ListFormProcedures(ctx);
    return true;
}

// After a form's controls: the procedure pass of the form-kind object that the form data belongs to.
bool FormProcedurePass(RunContext& ctx, const ObjectEntry* form) {
    if (form != nullptr && !WalkFormObject(ctx, *form)) return false;
    ClearWalkNames(ctx);
    return !Failed(ctx);
}

}  // namespace

void ReserveStructure(RunContext& ctx) {
    // Per object: its header (a class's is the longest), its End and name lines, its project line
    // and the cut's comment, each line with what holding it costs; the project file's other lines.
    constexpr std::uint64_t kPerObject = 1024;
    constexpr std::uint64_t kProjectFile = std::uint64_t{64} << 10;
    std::uint64_t bytes = kProjectFile;
    const ProjectModel& m = ctx.Model;
    for (const auto* objects : {&m.Forms, &m.Modules})
        for (const ObjectEntry& object : *objects) bytes += kPerObject + 3 * object.Name.size();
    for (const FormDataEntry& form : m.FormData) bytes += kPerObject + 3 * form.Name.size();
    ctx.Budget.Reserve(bytes);
}

bool PassOne(RunContext& ctx) {
    ProjectModel& m = ctx.Model;
    RunOutputs& w = ctx.Out;
    const std::vector<const ObjectEntry*> owners = FormObjectsOfFormData(m);
    // Lines noted by their place in a list go in after this pass: none is written out before.
    ctx.ListHeadsWait = true;
    for (std::size_t i = 1; i <= m.FormData.size(); ++i) {
        // An Abort at the progress yield is reported after the header, into the form's own list.
        ShowFormProgress(ctx, i);
        ResetControlModules(ctx);
        ctx.Form.EnterFormObject();
        if (Failed(ctx, BeginForm(ctx, m.FormData[i - 1].Position))) return false;
        WalkControlTree(ctx);
        if (Failed(ctx)) return false;
        NoteNestingClasses(ctx);
        ctx.Yield();
        OutputList& source = w.CurrentSourceList().Lines;
        source.AddStructure("End");
        // The object's own name, as its project line and file name spell it.
        const ObjectEntry* form = owners[i - 1];
        const std::string& vbName = w.CurrentSourceList().VbName;
        source.AddStructure(VbNameLine(!vbName.empty()   ? vbName
                                       : form != nullptr ? form->Name
                                                         : ctx.Form.FormName,
                                       m.CodePage));
        // The form's block and every block in it are closed.
        w.CurrentSourceList().Open.clear();
        source.Add(" ");
        if (ctx.PseudoCode()) {
            ctx.EventCodeList.clear();
            ctx.Pcode.CurrentInterface.GuidText.clear();
            ctx.Pcode.CurrentInterface.Address = 0;
            if (!FormProcedurePass(ctx, form)) return false;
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
    // Before the Object= lines, which move the places noted.
    WriteControlContainerLines(ctx);
    WriteObjectLines(ctx);
    ctx.ListHeadsWait = false;
    WriteReferenceLines(ctx);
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

namespace {

void ShowModuleProgress(RunContext& ctx, std::size_t i) {
    ProgressState& p = ctx.Out.Progress;
    const std::size_t count = ctx.Model.ModuleCount();
    p.ProgressFraction = static_cast<double>(i) / static_cast<double>(count);
    p.ControlPct = "(" + std::to_string(i) + "/" + std::to_string(count) + ")";
    p.ProcPct = "(000/000)";
    ctx.Yield();
}

}  // namespace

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
        const std::string& name = m.Modules[i].Name;
        ctx.ObjectInfoOffset = m.Modules[i].InfoOffset;
        if (const RunError read = ReadDataPool(ctx); read != RunError::None && Failed(ctx, read)) return false;
        const bool isClass = m.Modules[i].TypeFlags == ObjectType::ClassModule;
        w.ObjectDetailsCaption = "Module Details [" + name + "]";
        ctx.Walk.CurrentObjectName = name;
        ctx.Walk.CurrentControlKind = isClass ? "Class" : "Module";
        if (isClass)
            AddObjectDetails(ctx, {" ", kRule, "----------Begin CLASS----------"});
        else
            AddObjectDetails(ctx, {" ", kRule, "----------Begin MODULE----------", " "});
        if (ctx.Options().ShowOffsets) AddObjectDetails(ctx, {OffsetText(ctx.ObjectInfoOffset)});
        basKoruCompositeFiles::BeginCodeFile(ctx, name, m.CodePage, m.Modules[i].TypeFlags);
        ctx.Yield();
        if (Failed(ctx, RecoverDeclares(ctx, isClass ? DeclareOwner::ClassModule : DeclareOwner::Module))) return false;
        if (isClass) {
            FindClassEvents(ctx);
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

void WriteEmptyCodeFiles(RunContext& ctx) {
    for (const ObjectEntry& module : ctx.Model.Modules)
        basKoruCompositeFiles::BeginEmptyCodeFile(ctx, module.Name, ctx.Model.CodePage, module.TypeFlags);
}

void FinishRun(RunContext& ctx) {
    ctx.Budget.EndContent();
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
    if (ctx.ErrorStatus == 0 && !written) ctx.ErrorStatus = ErrorNumber(RunError::FileError);
    if (Failed(ctx)) return;
    EndPoolsWithBlankLine(w);
}

}  // namespace redere6
