#include "target/run/ShownEventSinks.h"

#include "idc/ScriptWriter.h"
#include "platform/AsciiCase.h"
#include "platform/store/FileStore.h"
#include "sourcefiles/VbNames.h"
#include "target/model/HexText.h"
#include "target/output/Report.h"
#include "target/read/ObjectTable.h"
#include "target/run/ProcedureEmitter.h"
#include "target/run/StepStatus.h"

namespace redere6 {

namespace {

const std::string kRule(58, '=');

std::string Joined(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

// "(Index As Integer, " arguments ")" for a control-array member, as the IDE writes it.
std::string ArgumentList(const SinkHandler& handler) {
    const std::string_view arguments = handler.Event.Arguments;
    if (!handler.Indexed) return Joined(Joined("(", arguments), ")");
    if (arguments.empty()) return "(Index As Integer)";
    return Joined(Joined("(Index As Integer, ", arguments), ")");
}

std::string NumberedEvent(const SinkHandler& handler) {
    return Joined(handler.Name, "_Event" + std::to_string(handler.Slot));
}

}  // namespace

void ShownEventSinks::WalkBegun(FileOffset objectInfo) {
    AddObjectDetails(ctx_, {" ", kRule, OneLine("---Begin " + ctx_.Form.CurrentFormName + " contained events---")});
    if (ctx_.Options().ShowOffsets) AddObjectDetails(ctx_, {OffsetText(objectInfo.Value())});
}

void ShownEventSinks::ObjectNotFound() {
    AddObjectDetails(ctx_, {"*** APPARENT OBFUSCATION ERROR ***", "**Data for this procedure will not be analyzed**"});
}

void ShownEventSinks::ObjectFound(const SinkObject& object) {
    WalkNames& walk = ctx_.Walk;
    walk.CurrentControlKind = object.Lister.KindText;
    walk.ProcedureOwnerName = object.Name;
    if (object.Lister.Family == ListerFamily::FormKind) walk.CurrentFormKindName = object.Lister.KindText;
}

void ShownEventSinks::ObjectWithoutLister() {
    ctx_.Walk.CurrentControlKind = "Unknown";
    ctx_.Walk.ProcedureOwnerName = "Unknown";
}

RunError ShownEventSinks::SlotReached(std::uint32_t slot, std::uint32_t count) {
    ctx_.Out.Progress.ProcPct = "(E:" + std::to_string(slot) + "/" + std::to_string(count) + ")";
    ctx_.Yield();
    return Status();
}

RunError ShownEventSinks::HandlerFound(const SinkHandler& handler, RunError failure) {
    const ListerFamily family = handler.Lister.Family;
    if (family == ListerFamily::WithEvents) {
        ListWithEventsHandler(handler);
        return Status();
    }
    const bool headed = handler.Named ? ListNamedHandler(handler) : ListNumberedHandler(handler);
    WalkStub(handler, failure);
    if (ctx_.ErrorStatus == 0 || handler.Lister.ClosesAfterError) EndHandler(headed);
    return Status();
}

void ShownEventSinks::RecordListed() { SpillCurrentSourceList(ctx_); }

void ShownEventSinks::WalkEnded() {
    ProgressState& progress = ctx_.Out.Progress;
    progress.ProcPct = "(000/000)";
    progress.ProcPctVisible = false;
    AddObjectDetails(ctx_, {" ", OneLine("---End " + ctx_.Form.CurrentFormName + " contained events---"), kRule});
}

RunError ShownEventSinks::Status() const {
    return ctx_.ErrorStatus == 0 ? RunError::None : RunErrorOf(static_cast<int>(ctx_.ErrorStatus));
}

std::string ShownEventSinks::Identifier(std::string_view name) const { return VbIdentifier(name, ctx_.Model.CodePage); }

void ShownEventSinks::AddSourceLine(const std::string& line) {
    OutputList& source = ctx_.Out.CurrentSourceList().Lines;
    source.Add(OneLine(line));
    source.SelectLast();
}

bool ShownEventSinks::AddHeading(const std::string& line) {
    SourceList& list = ctx_.Out.CurrentSourceList();
    const bool added = list.Lines.AddOpening(OneLine(line), std::string_view("End Sub").size());
    list.Lines.SelectLast();
    if (added) list.Opened({"End Sub"});
    return added;
}

void ShownEventSinks::EndHandler(bool headed) {
    if (!headed) return;
    SourceList& list = ctx_.Out.CurrentSourceList();
    list.Lines.AddStructure("End Sub");
    list.Closed();
    AddSourceLine(" ");
}

// A handler of an event the tables name: "Sub " object event "( )" in Object Details, and the
// handler's header under the name the IDE gives it.
bool ShownEventSinks::ListNamedHandler(const SinkHandler& handler) {
    const EventLister& lister = handler.Lister;
    const std::string_view event = handler.Event.Name;
    const std::string_view object = lister.DetailsObject.empty() ? handler.Name : lister.DetailsObject;
    const std::string_view owner = lister.SourcePrefix.empty() ? handler.Name : lister.SourcePrefix;
    // A library's event line has no parentheses.
    const bool library = lister.Family == ListerFamily::External;
    AddObjectDetails(ctx_, {" ", OneLine(Joined(Joined("Sub ", object), event) + (library ? "" : "( )"))});
    ctx_.Walk.CurrentEventName = event;
    return AddHeading("Private Sub " + Identifier(Joined(owner, event)) + ArgumentList(handler));
}

// A library control's event that no library names: numbered, as a Sub the IDE compiles but does
// not take for a handler, since no event of the control bears that name.
bool ShownEventSinks::ListNumberedHandler(const SinkHandler& handler) {
    const std::string name = NumberedEvent(handler);
    AddObjectDetails(ctx_, {" ", OneLine(name + "( ) ")});
    ctx_.Walk.CurrentEventName = name;
    return AddHeading("Private Sub " + Identifier(name) + ArgumentList(handler));
}

void ShownEventSinks::WalkStub(const SinkHandler& handler, RunError failure) {
    switch (handler.Kind) {
        case HandlerStub::Pcode: ListEventProcedure(ctx_, handler.Stub.Value()); break;
        case HandlerStub::Native: AddNativeCodeNotice(ctx_); break;
        default: FailReplacingPending(ctx_, failure); break;
    }
}

// A WithEvents variable's or an implemented interface's handler slot. Its stub calls the object's
// method that handles the event, which the procedure pass writes under its own name
// ("IUseFolder_UseFolder") in a P-code program: the numbered stub is then not written beside it.
void ShownEventSinks::ListWithEventsHandler(const SinkHandler& handler) {
    const std::string name = NumberedEvent(handler);
    AddObjectDetails(ctx_, {" ", OneLine(name + "( ) ")});
    const bool numberedStub = !ctx_.PseudoCode() || !HasPublicMethodOf(handler.Name);
    const bool headed = numberedStub && AddHeading("Sub " + Identifier(name) + "( )");
    if (ctx_.PseudoCode() && ShowsPcode(ctx_.Options()) && handler.Kind == HandlerStub::WithEvents)
        DescribeSinkStub(handler, numberedStub);
    if (numberedStub) EndHandler(headed);
}

// Whether the current form object has a public method named after the variable, as its event
// handlers are ("sysmenu_MenuClick" for sysmenu).
bool ShownEventSinks::HasPublicMethodOf(std::string_view variable) const {
    const std::size_t index =
        ObjectIndexByName(ctx_.Model, ctx_.Form.CurrentFormName, static_cast<std::uint32_t>(ctx_.ObjectInfoOffset));
    if (index == 0) return false;
    const std::string prefix = Joined(variable, "_");
    for (const ProcedureSlot& slot : ctx_.Model.ObjectRecords[index - 1].Procedures)
        if (slot.Scope == "Public" && slot.Name.size() > prefix.size() &&
            EqualIgnoringAsciiCase(std::string_view(slot.Name).substr(0, prefix.size()), prefix))
            return true;
    return false;
}

// The native stub that calls a WithEvents handler, described as the describers describe an
// instruction; its script items stand at the slot's address, its source line in the numbered stub.
void ShownEventSinks::DescribeSinkStub(const SinkHandler& handler, bool numberedStub) {
    DescriptionLines lines;
    lines[1] = "    '[WithEvents] object.";
    lines[2] = "    'Object code calls Native code routine.";
    lines[3] = "    'Call is to Native Code routine at &h" + Hex(handler.Stub.Value()) + ".";
    const int details = ctx_.Options().ObjectDetailsOption;
    if (details == 2 || details == 3)
        for (const std::string& line : lines)
            if (!line.empty()) AddObjectDetails(ctx_, {line});
    ctx_.Pcode.OpcodeAddress = handler.Address;
    ScriptWriter(ctx_).AnnotateOpcodeDescription(handler.Address, "", lines);
    if (numberedStub && ctx_.Options().CompositeOption == 4)
        AddSourceLine("        '[WithEvents] Call procedure in \"WithEvents\" object.");
}

}  // namespace redere6
