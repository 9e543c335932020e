#include "target/run/ProcedurePasses.h"

#include <cstdio>

#include "target/read/ObjectTable.h"
#include "target/run/ProcedureEmitter.h"
#include "target/model/ReadChecks.h"
#include "target/output/Report.h"

namespace redere6 {

namespace {

enum class CountWidth { Word, DWord };

std::string DeclareLine(std::uint32_t entry) {
    char text[32];
    std::snprintf(text, sizeof text, "Declare(&h%08X)", entry);
    return text;
}

// Names a class event procedure before it is emitted.
void NameClassEvent(RunContext& ctx, std::uint64_t descriptor, ProcedureSlot& slot) {
    const ClassEventInfo& events = ctx.Procedures.ClassEvents;
    const std::pair<std::uint64_t, const char*> named[] = {{events.GetDataMemberDescriptor, "Class_GetDataMember"},
                                                           {events.InitializeDescriptor, "Class_Initialize"},
                                                           {events.TerminateDescriptor, "Class_Terminate"}};
    for (const auto& [offset, name] : named) {
        if (offset == 0 || offset != descriptor) continue;
        slot.Name = name;
        slot.Scope = "Private";
        ctx.Walk.CurrentProcedureName = name;
        return;
    }
}

// The method loop: every entry of the current object's method table.
void ListMethods(RunContext& ctx, const std::string& objectName, CountWidth width, bool namesClassEvents) {
    TargetReader& r = ctx.Reader;
    ProjectModel& m = ctx.Model;
    const std::uint64_t p = ctx.ObjectInfoOffset;
    BeginReads(ctx);
    ctx.Procedures.CurrentObjectIndex = ObjectIndexByName(ctx.Model, objectName, ctx.ObjectInfoOffset);
    r.Seek(p + 32);
    const std::uint32_t count = width == CountWidth::Word ? r.ReadWord() : r.ReadDWord();
    r.Seek(p + 36);
    const std::uint64_t table = FileOffsetOf(ctx, r.ReadDWord());
    if (FailedOnOverrun(ctx, kInternalFileError)) return;
    if (count > static_cast<std::uint32_t>(kMaxMethods)) {
        ctx.ErrorStatus = 283;
        return;
    }
    if (count == 0) return;
    if (!r.Holds(table, 4ull * count)) {
        ctx.ErrorStatus = kInternalFileError;
        return;
    }
    const std::uint32_t listed = ctx.ProcedureEntries.Take(r.FileLength(), count);
    const std::size_t index = ctx.Procedures.CurrentObjectIndex;
    if (index != 0 && m.ObjectRecords[index - 1].Procedures.size() < listed + 1)
        m.ObjectRecords[index - 1].Procedures.resize(listed + 1);

    for (std::uint32_t k = 1; k <= listed; ++k) {
        ctx.Out.Progress.ProcPct = "(P:" + std::to_string(k) + "/" + std::to_string(count) + ")";
        r.Seek(table + 4ull * (k - 1));
        const std::uint32_t d = r.ReadDWord();
        if (d == 0 || !InsideImage(ctx, d)) {
            AddObjectDetails(ctx, {DeclareLine(d)});
        } else {
            const std::uint64_t descriptor = d - m.ImageBase;
            r.Seek(descriptor);
            const std::uint32_t owner = r.ReadDWord();
            if (r.Overran() || FileOffsetOf(ctx, owner) != p) {
                r.ClearOverrun();
                AddObjectDetails(ctx, {DeclareLine(d)});
            } else {
                const std::int64_t codeStart = CodeStartOfDescriptor(ctx, descriptor);
                ProcedureSlot* slot = index != 0 ? &m.ObjectRecords[index - 1].Procedures[k] : nullptr;
                if (slot) slot->CodeOffset = static_cast<double>(codeStart);
                if (codeStart < 0) {
                    AddInconsistentCodeLines(ctx);
                } else {
                    if (namesClassEvents && slot) NameClassEvent(ctx, descriptor, *slot);
                    EmitProcedure(ctx, descriptor);
                }
            }
        }
        // No status test between methods: after an Abort each method left still gets its
        // header, and its walk stops at its first instruction.
        SpillCurrentSourceList(ctx);
    }
    if (listed < count) AddObjectDetails(ctx, {"Methods not listed: method tables claim more entries than the target holds"});
}

// The descriptor of a class event stub: the address at stub + 10, when it names a procedure of
// the class being read; 0 otherwise.
std::uint64_t ClassEventDescriptor(RunContext& ctx, std::uint32_t stubAddress) {
    if (!InsideImage(ctx, stubAddress)) return 0;
    TargetReader& r = ctx.Reader;
    r.Seek(FileOffsetOf(ctx, stubAddress) + 10);
    const std::uint64_t descriptor = FileOffsetOf(ctx, r.ReadDWord());
    r.Seek(descriptor);
    const std::uint64_t owner = FileOffsetOf(ctx, r.ReadDWord());
    if (r.Overran() || owner != ctx.ObjectInfoOffset) {
        r.ClearOverrun();
        return 0;
    }
    return descriptor;
}

}  // namespace

void ListFormProcedures(RunContext& ctx) {
    const std::string& form = ctx.Form.CurrentFormName;
    AddObjectDetails(ctx, {" ", std::string(58, '='), " ", "---Begin " + form + " contained procedures---"});
    ctx.Walk.ProcedureOwnerName = form;
    ctx.Yield();
    if (ctx.PseudoCode()) {
        ctx.Out.Progress.ProcPctVisible = true;
        ctx.Out.Progress.ProcedureProgressTextVisible = true;
        ListMethods(ctx, form, CountWidth::Word, false);
    }
    // The closing lines are written whatever the status; the driver reports it after the pass.
    AddObjectDetails(ctx, {" ", "---End " + form + " contained procedures---"});
}

void ListModuleProcedures(RunContext& ctx, std::size_t moduleIndex) {
    const std::string& module = ctx.Model.ModuleNames[moduleIndex];
    AddObjectDetails(ctx, {"Name: " + module + " (BAS)", "---Begin " + module + " contained procedures---"});
    ctx.Yield();
    if (ctx.PseudoCode()) {
        ctx.Out.Progress.ProcPctVisible = true;
        ListMethods(ctx, module, CountWidth::DWord, false);
    }
    if (ctx.ErrorStatus != 0) return;
    AddObjectDetails(ctx, {" ", "---End " + module + " contained procedures---"});
}

void ListClassProcedures(RunContext& ctx, std::size_t moduleIndex) {
    const std::string& module = ctx.Model.ModuleNames[moduleIndex];
    AddObjectDetails(ctx, {" ", "Name: " + module + " (CLS)", "---Begin " + module + " contained procedures---"});
    ctx.Walk.ProcedureOwnerName = module;
    if (ctx.PseudoCode()) ListMethods(ctx, module, CountWidth::DWord, true);
    AddObjectDetails(ctx, {" ", "---End " + module + " contained procedures---"});
}

void ReadClassEvents(RunContext& ctx) {
    if (!ctx.PseudoCode()) return;
    BeginReads(ctx);
    TargetReader& r = ctx.Reader;
    ClassEventInfo& info = ctx.Procedures.ClassEvents;
    info = ClassEventInfo{};
    const std::uint64_t p = ctx.ObjectInfoOffset;
    r.Seek(p + 32);
    info.MethodCount = r.ReadWord();
    if (info.MethodCount == 0) return;
    r.Seek(p + 36);
    info.MethodTableOffset = FileOffsetOf(ctx, r.ReadDWord());
    r.Seek(p + 96);
    info.EventCount = r.ReadWord();
    r.Seek(p + 104);
    info.EventTableOffset = FileOffsetOf(ctx, r.ReadDWord());

    r.Seek(info.MethodTableOffset + 4ull * info.MethodCount + 10);
    info.ClassEventCount = r.ReadWord();
    // Real classes do not always keep the count where it is looked for: then the three slots
    // are each taken for what they hold.
    const int slots = (info.ClassEventCount == 2 || info.ClassEventCount == 3) ? info.ClassEventCount : 3;
    std::uint64_t* descriptors[] = {&info.InitializeDescriptor, &info.TerminateDescriptor, &info.GetDataMemberDescriptor};
    for (int i = 0; i < slots; ++i) {
        r.Seek(info.EventTableOffset + 4ull * info.EventCount + 24 + 4ull * static_cast<unsigned>(i));
        *descriptors[i] = ClassEventDescriptor(ctx, r.ReadDWord());
    }
    r.ClearOverrun();
}

}  // namespace redere6
