#include "target/run/ProcedureEmitter.h"

#include <algorithm>
#include <array>
#include <set>

#include "describers/ProcedureWalk.h"
#include "idc/ScriptWriter.h"
#include "platform/AsciiCase.h"
#include "sourcefiles/VbNames.h"
#include "target/model/HexText.h"
#include "target/model/ImagePlaces.h"
#include "target/model/LayoutsObjectInfo.h"
#include "target/output/ObjectDetailsSink.h"
#include "target/output/Report.h"
#include "target/output/SourceDatumSink.h"
#include "target/read/MemberKinds.h"
#include "target/run/ReturnValueSignals.h"

namespace redere6 {

namespace {

// The run's side of a walk: the procedure's progress bar and a yield after each instruction. A
// failed description is the walk's own matter: it leaves the run status as it was.
class RunWalkControl final : public WalkControl {
public:
    explicit RunWalkControl(RunContext& ctx) : ctx_(ctx) {}

    void Progress(double fraction) override { ctx_.Out.Progress.ProcedureProgressFraction = fraction; }
    bool Yield() override {
        ctx_.Yield();
        return ctx_.ErrorStatus == 0;
    }

private:
    RunContext& ctx_;
};

void AddCodeOffsetLine(RunContext& ctx, std::uint64_t codeStart) {
    if (!ctx.Options().ShowOffsets) return;
    AddObjectDetails(ctx, {"  " + OffsetText(codeStart)});
}

// Once the output budget has cut, no description could be kept: the walk then only tells a Function
// from a Sub, so a target cannot spend time on lines no one will see.
bool WalkWanted(const RunContext& ctx) { return ShowsPcode(ctx.Options()) && !ctx.Budget.Cut(); }

// Real programs walk each byte of their code once at most; procedures claiming overlapping ranges
// could each claim most of the file and multiply the output. The walks of one run stay within
// twice the file's length; a procedure beyond that is not walked, and one line says so.
constexpr std::uint64_t kWalkedBytesPerFileByte = 2;

// Room a procedure's heading sets aside beside its own length: what its final heading may add to
// the placeholder ("Property Get" for "Proc") and its End line.
constexpr std::size_t kClosingRoom = 64;

bool WithinWalkBudget(RunContext& ctx, std::uint32_t length) {
    const std::uint64_t budget = kWalkedBytesPerFileByte * ctx.Target.Length();
    if (ctx.CodeBytesWalked + length > budget) {
        AddObjectDetails(ctx, {"Procedure not walked: procedures claim more code than the target holds"});
        return false;
    }
    ctx.CodeBytesWalked += length;
    return true;
}

BannerNames BannerNamesOf(const RunContext& ctx) { return {ctx.Walk.CurrentObjectName, ctx.Walk.ProcedureOwnerName}; }

// The instruction walk of a procedure; false when the run status stopped it.
bool WalkInstructions(RunContext& ctx, std::uint64_t codeStart, std::uint32_t length, const std::string& bannerName) {
    ctx.Pcode.ProcedureEndSeen = false;
    ctx.Pcode.ProcedureIsFunction = false;
    ctx.Out.Progress.ProcedureProgressTextVisible = true;
    ++ctx.ProceduresWalked;
    // A procedure without code leaves this address for its end banner, not the last one of another.
    ctx.Pcode.OpcodeAddress = ctx.Model.ImageBase + codeStart;
    ScriptWriter(ctx).WriteProcedureBegin(ctx.Pcode.OpcodeAddress, length, bannerName, BannerNamesOf(ctx));
    RunProcedureWalk(ctx, static_cast<std::uint32_t>(codeStart), length);
    if (ctx.ErrorStatus != 0) return false;
    ctx.Out.Progress.ProcedureProgressFraction = 0;
    return true;
}

// The scope of the first slot of the current object with that name.
std::string ScopeOfSlotNamed(RunContext& ctx, const std::string& name) {
    const std::size_t index = ctx.Procedures.CurrentObjectIndex;
    if (index == 0) return {};
    for (const ProcedureSlot& slot : ctx.Model.ObjectRecords[index - 1].Procedures)
        if (slot.Name == name) return slot.Scope;
    return {};
}

ProcedureSlot* SlotWithCode(RunContext& ctx, std::uint64_t codeStart) {
    const std::size_t index = ctx.Procedures.CurrentObjectIndex;
    if (index == 0) return nullptr;
    auto& slots = ctx.Model.ObjectRecords[index - 1].Procedures;
    for (std::size_t k = 1; k < slots.size(); ++k)
        if (slots[k].CodeOffset == static_cast<double>(codeStart)) return &slots[k];
    return nullptr;
}

// Whether another public method of the current object has the slot's name: in VB only property
// procedures share a name.
bool SharesItsName(RunContext& ctx, const ProcedureSlot& slot) {
    const std::size_t index = ctx.Procedures.CurrentObjectIndex;
    if (index == 0 || slot.Name.empty()) return false;
    int named = 0;
    for (const ProcedureSlot& other : ctx.Model.ObjectRecords[index - 1].Procedures)
        if (other.Scope == "Public" && EqualIgnoringAsciiCase(other.Name, slot.Name)) ++named;
    return named > 1;
}

// What the object's member record says of a public method.
MemberKind MemberKindOf(RunContext& ctx, const ProcedureSlot& slot) {
    const auto& slots = ctx.Model.ObjectRecords[ctx.Procedures.CurrentObjectIndex - 1].Procedures;
    const auto method = static_cast<std::uint32_t>(&slot - slots.data());
    return ReadMemberKind(TargetView(ctx.Target.View().Bytes()), ctx.Model.ImageBase, FileOffset(ctx.ObjectInfoOffset),
                          method - 1);
}

bool IsProperty(MemberKind kind) {
    return kind == MemberKind::PropertyGet || kind == MemberKind::PropertyLet || kind == MemberKind::PropertySet;
}

// The kind of a property procedure: the one its member record names; else the one that returns a
// value is its Get, the others its Let, then its Set. Each kind is written once per name, so that
// no two procedures of a file share one.
std::string PropertyKind(RunContext& ctx, const std::string& name, bool returnsValue, MemberKind member) {
    static constexpr std::array<const char*, 3> kGetFirst{"Get", "Let", "Set"};
    static constexpr std::array<const char*, 3> kLetFirst{"Let", "Set", "Get"};
    std::set<std::string>& written = ctx.Procedures.PropertiesWritten;
    const char* named = member == MemberKind::PropertyGet   ? "Get"
                        : member == MemberKind::PropertyLet ? "Let"
                        : member == MemberKind::PropertySet ? "Set"
                                                            : nullptr;
    if (named && written.insert(AsciiLower(named + (" " + name))).second) return named;
    for (const char* kind : returnsValue ? kGetFirst : kLetFirst)
        if (written.insert(AsciiLower(kind + (" " + name))).second) return kind;
    return returnsValue ? kGetFirst.front() : kLetFirst.front();
}

// A Property Let or Set takes the value it is given as its last argument; one of Variant agrees
// with a Get whose return is untyped, so the IDE compiles the pair.
std::string PropertyHeaderName(const std::string& name, const std::string& kind) {
    if (kind == "Get") return name;
    const std::size_t open = name.rfind('(');
    return name.substr(0, open) + "(ByVal vNewValue As Variant)";
}

// A public method's name as its head holds it, without its parentheses: an identifier.
std::string ProcedureHeadName(std::string_view name, int codePage) {
    for (const std::string_view tail : {"()", "( )"})
        if (name.ends_with(tail)) name.remove_suffix(tail.size());
    return VbIdentifier(name, codePage);
}

// The walk of a procedure when no option shows its P-code: nothing is shown, the walk only tells
// whether the procedure returns a value.
void WalkUnshown(RunContext& ctx, std::uint64_t codeStart, std::uint32_t length) {
    RunWalkControl control(ctx);
    PcodeContext pcode{ctx.Target.View(), ctx.Model, ctx.Pcode, FileOffset(ctx.ObjectInfoOffset),
                       ctx.Walk.WalkedFormClass};
    WalkProcedureCode(pcode, FileOffset(codeStart), length, {}, control, ctx.FormedDescription);
}

}  // namespace

void RunProcedureWalk(RunContext& ctx, std::uint32_t codeOffset, std::uint32_t length) {
    ObjectDetailsSink details(ctx);
    ScriptWriter script(ctx);
    SourceDatumSink source(ctx);
    const std::array<DescriptionSink*, 3> sinks{&details, &script, &source};
    RunWalkControl control(ctx);
    PcodeContext pcode{ctx.Target.View(), ctx.Model, ctx.Pcode, FileOffset(ctx.ObjectInfoOffset),
                       ctx.Walk.WalkedFormClass};
    WalkProcedureCode(pcode, FileOffset(codeOffset), length, sinks, control, ctx.FormedDescription);
}

std::int64_t CodeStartOfDescriptor(RunContext& ctx, std::uint64_t descriptorOffset) {
    const TargetView& file = ctx.Target.View();
    const FileOffset descriptor(descriptorOffset);
    if (!file.Holds(descriptor, ProcedureDescriptorLayout::CodeLengthEnd)) return -1;
    Cursor length(file, descriptor + ProcedureDescriptorLayout::CodeLength);
    const std::int64_t start = static_cast<std::int64_t>(descriptorOffset) - length.ReadWord();
    return start > 0 ? start : -1;
}

void AddInconsistentCodeLines(RunContext& ctx) {
    AddObjectDetails(ctx, {"*** INCONSISTANT PCODE OPCODES ***"});
    AddObjectDetails(ctx, {"**Data for this procedure will not be analyzed**"});
}

void AddNativeCodeNotice(RunContext& ctx) { AddObjectDetails(ctx, {"Found NATIVE code - use disassembler)"}); }

void ListEventProcedure(RunContext& ctx, std::uint64_t stubOffset) {
    const TargetView& file = ctx.Target.View();
    // Each handler listed is an event-table entry: the method entries' allowance bounds them too.
    if (ctx.ProcedureEntries.Take(file.Length(), 1) == 0) {
        if (!ctx.HandlersCutNoted)
            AddObjectDetails(ctx, {"Event handlers not listed: event tables claim more entries than the target holds"});
        ctx.HandlersCutNoted = true;
        return;
    }
    Cursor stub(file, FileOffset(stubOffset + EventStubLayout::DescriptorAddress));
    const ImageAddress descriptorAddress(stub.ReadDWord());
    const std::uint64_t descriptor = FileOffsetOfAddress(descriptorAddress.Value(), ctx.Model.ImageBase).Value();
    const std::int64_t codeStart = CodeStartOfDescriptor(ctx, descriptor);
    if (!stub.Ok() || codeStart < 0) {
        AddInconsistentCodeLines(ctx);
        return;
    }
    // Members of a control array share one handler: it is walked once.
    const auto& handlers = ctx.EventCodeList;
    const bool walkedBefore =
        std::find(handlers.begin(), handlers.end(), static_cast<std::uint64_t>(codeStart)) != handlers.end();
    if (!walkedBefore) ctx.EventCodeList.push_back(static_cast<std::uint64_t>(codeStart));
    ctx.Target.MarkAt(FileOffset(static_cast<std::uint64_t>(codeStart)));
    AddCodeOffsetLine(ctx, static_cast<std::uint64_t>(codeStart));
    if (walkedBefore) return;
    const auto length = static_cast<std::uint32_t>(descriptor - static_cast<std::uint64_t>(codeStart));
    // A handler is a Sub whatever its code: it is walked only to be shown, yet takes its share of
    // the budget either way, so that the same procedures are walked under every option.
    if (!WithinWalkBudget(ctx, length) || !WalkWanted(ctx)) return;
    if (!WalkInstructions(ctx, static_cast<std::uint64_t>(codeStart), length, ctx.Walk.CurrentEventName)) return;
    ScriptWriter(ctx).WriteProcedureEndWithOwner(ctx.Pcode.OpcodeAddress, ctx.Walk.CurrentEventName,
                                                 BannerNamesOf(ctx));
}

void EmitProcedure(RunContext& ctx, std::uint64_t descriptorOffset) {
    const std::int64_t signedStart = CodeStartOfDescriptor(ctx, descriptorOffset);
    if (signedStart < 0) {
        AddInconsistentCodeLines(ctx);
        return;
    }
    const auto codeStart = static_cast<std::uint64_t>(signedStart);
    const auto length = static_cast<std::uint32_t>(descriptorOffset - codeStart);
    const auto& handlers = ctx.EventCodeList;
    // A handler of this form object was walked with its event: nothing more to write.
    if (std::find(handlers.begin(), handlers.end(), codeStart) != handlers.end()) return;

    RunOutputs& w = ctx.Out;
    SourceList& list = w.CurrentSourceList();
    OutputList& source = list.Lines;
    const ClassEventInfo& events = ctx.Procedures.ClassEvents;
    const std::size_t index = ctx.Procedures.CurrentObjectIndex;
    const std::uint32_t type = index == 0 ? 0 : ctx.Model.ObjectRecords[index - 1].TypeFlags;
    const std::string hex = Hex(codeStart + ctx.Model.ImageBase);

    enum class Closing { EndSub, Rewrite, ByExit } closing = Closing::EndSub;
    std::string scope;
    std::string name;
    std::string propertyName;  // the name a public method shares with another: a property's
    MemberKind member = MemberKind::Unknown;
    std::size_t headerIndex = 0;
    // A heading the budget let in is rewritten and closed whatever cuts the output after it; one
    // it left out stays out with its end.
    bool headed = false;
    bool opened = false;
    auto header = [&](const std::string& details, const std::string& line) {
        AddObjectDetails(ctx, {" "});
        AddObjectDetails(ctx, {details});
        headerIndex = source.Count();
        headed = true;
        opened = source.AddOpening(line, kClosingRoom + line.size());
    };
    auto classEvent = [&](const char* slotName, const char* sourceName) {
        scope = ScopeOfSlotNamed(ctx, slotName);
        header(scope + " " + slotName + "()", scope + " Sub " + sourceName + "()");
        ctx.Walk.CurrentProcedureName = slotName;
    };

    if (ctx.Model.SubMainDescriptor != 0 && static_cast<double>(descriptorOffset) == ctx.Model.SubMainDescriptor) {
        w.Panel.SUM += " Offset = &h" + Hex(codeStart);
        header("Sub Main()", "Sub Main()");
        ctx.Walk.CurrentProcedureName = "Main";
    } else if (events.InitializeDescriptor != 0 && descriptorOffset == events.InitializeDescriptor) {
        classEvent("Class_Initialize", "Class_Initialize");
    } else if (events.TerminateDescriptor != 0 && descriptorOffset == events.TerminateDescriptor) {
        classEvent("Class_Terminate", "Class_Terminate");
    } else if (events.GetDataMemberDescriptor != 0 && descriptorOffset == events.GetDataMemberDescriptor) {
        classEvent("Class_GetDataMember", "GetDataMember");
    } else if (type == ObjectType::StandardModule) {
        name = "Proc_h" + hex + "( )";
        header("Proc " + name, "Proc " + name);
        if (ProcedureSlot* slot = SlotWithCode(ctx, codeStart)) slot->Name = name;
        ctx.Walk.CurrentProcedureName = "Proc_h" + hex;
        closing = Closing::Rewrite;
    } else if (type == ObjectType::ClassModule || type == ObjectType::UserDocument || type == ObjectType::UserControl ||
               type == ObjectType::PropertyPage || type == ObjectType::Form) {
        closing = Closing::ByExit;
        if (ProcedureSlot* slot = SlotWithCode(ctx, codeStart)) {
            scope = slot->Scope;
            if (scope != "Public") {
                name = "Proc_h" + hex + "( )";
                header("Private Proc " + name, "Private Proc " + name);
                ctx.Walk.CurrentProcedureName = "Proc_h" + hex;
            } else {
                const std::string headName = ProcedureHeadName(slot->Name, ctx.Model.CodePage);
                header("Public Proc " + slot->Name + "( )", "Public Proc " + headName + "( )");
                ctx.Walk.CurrentProcedureName = slot->Name;
                name = headName + "()";
                member = MemberKindOf(ctx, *slot);
                // A property without a Let or Set shares its name with no method: its record tells it.
                if (SharesItsName(ctx, *slot) || IsProperty(member)) propertyName = slot->Name;
            }
            closing = Closing::Rewrite;
        }
    } else {
        AddObjectDetails(ctx, {"UNKNOWN TYPE"});
        closing = Closing::ByExit;
    }
    AddCodeOffsetLine(ctx, codeStart);
    // Stopped inside, the procedure is closed as a Sub.
    if (opened)
        list.Opened({"End Sub", headerIndex, closing == Closing::Rewrite ? scope + " Sub " + name : std::string()});

    ctx.Target.MarkAt(FileOffset(codeStart));
    ctx.Pcode.ProcedureIsFunction = false;
    // Every procedure is walked, shown or not: its exits tell a Function from a Sub.
    if (WithinWalkBudget(ctx, length)) {
        if (WalkWanted(ctx)) {
            if (!WalkInstructions(ctx, codeStart, length, ctx.Walk.CurrentProcedureName)) {
                list.Stop();
                return;
            }
            ScriptWriter(ctx).WriteProcedureEnd(ctx.Pcode.OpcodeAddress, ctx.Walk.CurrentProcedureName,
                                                BannerNamesOf(ctx));
        } else {
            WalkUnshown(ctx, codeStart, length);
            if (ctx.ErrorStatus != 0) {
                list.Stop();
                return;
            }
        }
    }

    if (headed && !opened) {
        source.Add(" ");
        SpillObjectDetails(ctx);
        return;
    }
    const bool function = ctx.Pcode.ProcedureIsFunction ||
                          (closing == Closing::Rewrite &&
                           BytesSayItReturnsAValue(ctx, descriptorOffset, type == ObjectType::StandardModule));
    if (!propertyName.empty()) {
        const std::string kind = PropertyKind(ctx, propertyName, function, member);
        source.SetStructure(headerIndex, scope + " Property " + kind + " " + PropertyHeaderName(name, kind));
        source.AddStructure("End Property");
        list.Closed();
    } else {
        if (closing == Closing::Rewrite)
            source.SetStructure(headerIndex, scope + (function ? " Function " : " Sub ") + name);
        const std::string end = closing != Closing::EndSub && function ? "End Function" : "End Sub";
        if (opened) {
            source.AddStructure(end);
            list.Closed();
        } else {
            source.Add(end);
        }
    }
    source.Add(" ");
    SpillObjectDetails(ctx);
}

}  // namespace redere6
