/*
 * Lists the procedures of forms, standard modules and classes. Each lister writes the object's
 * Begin line; in a P-code target it then runs ListMethods. ListMethods reads the object's method
 * table, writes a Declare line for each entry without a descriptor and hands every other entry to
 * EmitProcedure. The descriptors that FindClassEvents reads into ClassEvents are what
 * NameClassEvent and EmitProcedure compare against.
 */
#include "target/run/ProcedurePasses.h"

#include <cstdio>

#include "target/output/Report.h"
#include "target/read/ObjectInfoReader.h"
#include "target/read/ObjectTable.h"
#include "target/run/ProcedureEmitter.h"
#include "target/run/StepStatus.h"

namespace redere6 {

namespace {

// The entry is printed as eight hex digits, so the text takes 20 bytes with its terminator and
// fits the buffer.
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
        // An offset of 0 marks an event the class lacks; skipping it keeps a zero descriptor from
        // matching.
        if (offset == 0 || offset != descriptor) continue;
        slot.Name = name;
        // EmitProcedure's class-event heading takes its scope from the first slot with this name,
        // so it is set here first.
        slot.Scope = "Private";
        ctx.Walk.CurrentProcedureName = name;
        return;
    }
}

// The method loop: every entry of the current object's method table, read first, then listed
// entry by entry.
void ListMethods(RunContext& ctx, const std::string& objectName, MethodCountWidth width, bool namesClassEvents) {
    ProjectModel& m = ctx.Model;
    const TargetView& file = ctx.Target.View();
    const FileOffset info(ctx.ObjectInfoOffset);
    // Index 0 means no record was found: then no slot is filled, and the table is read without an
    // owner.
    ctx.Procedures.CurrentObjectIndex = ObjectIndexByName(m, objectName, ctx.ObjectInfoOffset);
    // Property kinds are tracked per object, so a Get written for one object does not turn another
    // object's Get into a Let.
    ctx.Procedures.PropertiesWritten.clear();
    const std::size_t index = ctx.Procedures.CurrentObjectIndex;
    MethodTableHead head;
    if (FailKeepingPending(ctx, LeaveReaderAt(ctx, ReadMethodTableHead(file, info, width, head), head.Stop))) return;
    MethodTable table;
    ObjectRecord* owner = index != 0 ? &m.ObjectRecords[index - 1] : nullptr;
    const RunError read = ReadMethodTable(file, m.ImageBase, ctx.ProcedureEntries, info, head, owner, table);
    if (FailReplacingPending(ctx, LeaveReaderAt(ctx, read, head.Stop))) return;
    // With a count of 0, nothing is listed and no cut line is written.
    if (head.Count == 0) return;

    const auto listed = static_cast<std::uint32_t>(table.Entries.size());
    // Entry k fills slot k: slot 0 of an object's procedures is never filled here, and
    // SlotWithCode skips it too.
    for (std::uint32_t k = 1; k <= listed; ++k) {
        ctx.Out.Progress.ProcPct = "(P:" + std::to_string(k) + "/" + std::to_string(head.Count) + ")";
        const MethodEntry& entry = table.Entries[k - 1];
        if (!entry.Descriptor) {
            AddObjectDetails(ctx, {DeclareLine(entry.Address.Value())});
        } else {
            const std::uint64_t descriptor = entry.Descriptor->Value();
            const std::int64_t codeStart = CodeStartOfDescriptor(ctx, descriptor);
            ProcedureSlot* slot = index != 0 ? &m.ObjectRecords[index - 1].Procedures[k] : nullptr;
            // A start of -1 is stored as well; a code start found later never equals it, so
            // SlotWithCode does not match this slot.
            if (slot) slot->CodeOffset = static_cast<double>(codeStart);
            if (codeStart < 0) {
                AddInconsistentCodeLines(ctx);
            } else {
                if (namesClassEvents && slot) NameClassEvent(ctx, descriptor, *slot);
                EmitProcedure(ctx, descriptor);
            }
        }
        // No status test between methods: after an Abort each method left still gets its
        // header, and its walk stops at its first instruction.
        SpillCurrentSourceList(ctx);
    }
    // The table can hold fewer entries than its head counts when the read stops early; only then
    // is this line written.
    if (listed < head.Count)
        AddObjectDetails(ctx, {"Methods not listed: method tables claim more entries than the target holds"});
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
        // A form's method count is read as a Word; modules and classes read a DWord.
        ListMethods(ctx, form, MethodCountWidth::Word, false);
    }
    // The closing lines are written whatever the status; the driver reports it after the pass.
    AddObjectDetails(ctx, {" ", "---End " + form + " contained procedures---"});
}

void ListModuleProcedures(RunContext& ctx, std::size_t moduleIndex) {
    const std::string& module = ctx.Model.Modules[moduleIndex].Name;
    AddObjectDetails(ctx, {"Name: " + module + " (BAS)", "---Begin " + module + " contained procedures---"});
    ctx.Yield();
    if (ctx.PseudoCode()) {
        ctx.Out.Progress.ProcPctVisible = true;
        ListMethods(ctx, module, MethodCountWidth::DWord, false);
    }
    // Unlike forms and classes, a module whose listing stopped gets no End line.
    if (ctx.ErrorStatus != 0) return;
    AddObjectDetails(ctx, {" ", "---End " + module + " contained procedures---"});
}

void ListClassProcedures(RunContext& ctx, std::size_t moduleIndex) {
    const std::string& module = ctx.Model.Modules[moduleIndex].Name;
    AddObjectDetails(ctx, {" ", "Name: " + module + " (CLS)", "---Begin " + module + " contained procedures---"});
    ctx.Walk.ProcedureOwnerName = module;
    // Only classes name their Initialize, Terminate and GetDataMember procedures before they are
    // emitted.
    if (ctx.PseudoCode()) ListMethods(ctx, module, MethodCountWidth::DWord, true);
    AddObjectDetails(ctx, {" ", "---End " + module + " contained procedures---"});
}

void FindClassEvents(RunContext& ctx) {
    // In a native-code target, ClassEvents is left as it was.
    if (!ctx.PseudoCode()) return;
    FailKeepingPending(ctx, ReadClassEvents(ctx.Target.View(), ctx.Model.ImageBase, FileOffset(ctx.ObjectInfoOffset),
                                            ctx.Procedures.ClassEvents));
}

}  // namespace redere6
