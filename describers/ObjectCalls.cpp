/*
 * Describes calls made through object interfaces and records what they name in the shared
 * PcodeState. NameObjectCall finds the interface through the data-pool slot of Parameter 2 and
 * formats the GUID stored there. It maps that GUID to a class name, then looks up Parameter 1 as
 * that class's member to name the method and its stack effect. DescribeNewIfNullPr stores the
 * object it names as CurrentObject, which a following call reports only when NewIfNullPr came just
 * before it. A read outside the file stops a describer early without writing further lines.
 */
#include "describers/ObjectCalls.h"

#include <optional>
#include <string>
#include <string_view>

#include "pcode/DataPool.h"
#include "pcode/DescriptionFailure.h"
#include "pcode/GuidText.h"
#include "pcode/ObjectNames.h"
#include "target/model/HexText.h"
#include "vocabulary/ClassOfGuid.h"
#include "vocabulary/MemberNames.h"
#include "vocabulary/StackEffects.h"

namespace redere6 {

namespace {

// Compared with PreviousOpcode to decide whether CurrentObject still names the called object.
constexpr int kNewIfNullPr = 0x24;
// Serves both as the fallback name and as the value that the class and member lookups are compared
// against.
constexpr std::string_view kUnknown = "Unknown";

// The image address of the data-pool slot Parameter 2 indexes: the slot's address, ImageBase for
// an empty slot. Its file offset is 0 for an empty slot, else the address's.
struct InterfacePlace {
    std::uint32_t Address;
    FileOffset Offset;
};

std::optional<InterfacePlace> InterfacePlaceOf(BlockWriter& w) {
    PcodeContext& pcode = w.Pcode();
    // Slots are 4 bytes wide, so Parameter 2 = 3 reaches the slot at byte 12 of the pool.
    const std::int64_t offset = DataPoolSlotFileOffset(pcode, 4u * w.P2());
    if (pcode.ReadOutside) return std::nullopt;
    const auto address = static_cast<std::uint32_t>(offset + pcode.Model.ImageBase);
    return InterfacePlace{address, offset == 0 ? FileOffset(0) : pcode.OffsetOf(address)};
}

void InterfaceLines(BlockWriter& w, std::uint32_t address) {
    w.Line("'Data pool location = &h{pool}.");
    w.TextLine("'Pointer value at index = &h", Hex(address), ".");
    w.Line("'Pointer points to object InterfaceID.");
    w.Line("'Method at offset in CurrentObject's VTable is called.");
}

// Names the call as class, object and method and keeps the interface and the member's stack
// effect; false when a read of the target failed.
bool NameObjectCall(BlockWriter& w) {
    PcodeContext& pcode = w.Pcode();
    PcodeState& state = pcode.State;
    const std::optional<InterfacePlace> place = InterfacePlaceOf(w);
    if (!place) return false;
    InterfaceLines(w, place->Address);
    w.Lines(
        "'Method parameters (if performing an assignment [SET]) are popped off stack.\n"
        "'Address for storage of return value (if performing a retrieval [GET]) is popped off stack.");

    InterfaceReference& interface = state.CurrentInterface;
    interface.Address = place->Address;
    FormatGuid(pcode, place->Offset, interface.GuidText);
    if (pcode.ReadOutside) return false;
    FileOffset guidOffset = place->Offset;
    const std::optional<std::string_view> className =
        ClassNameOfGuid(pcode.File, interface.GuidText, guidOffset, {state.PreviousOpcode, state.CurrentObject},
                        pcode.Model, pcode.WalkedFormClass);
    // Unlike the reads above, a failed class lookup throws rather than returning false.
    if (!className) throw DescriptionFailure("a GUID after the interface's lies outside the file");
    interface.ClassName = *className;

    // The object's name counts only straight after the NewIfNullPr that named it.
    const std::string_view object = state.PreviousOpcode == kNewIfNullPr ? state.CurrentObject : kUnknown;
    std::string_view method = kUnknown;
    // An unknown class leaves the method Unknown with a method-dependent stack effect, while a
    // known class whose member is unknown gives an Unknown effect.
    if (*className == kUnknown) {
        state.MemberStackEffect = "Method dependent";
    } else {
        method = MemberNameOfClass(*className, w.P1(), 1);
        state.MemberStackEffect = method == kUnknown ? kUnknown : StackEffectOfMember(*className, method);
    }
    w.TextLine("'Class:object:method referenced is \"", *className, ":", object, ":", method, "\".");
    w.TextLine("'Stack operations: ", state.MemberStackEffect, ".");
    w.TextDatum("'Call Type_Name_Method: \"", *className, "_", object, "_", method, "\".");
    return true;
}

// The name of the object whose ObjectInfo the data-pool slot of Parameter 1 points to; nothing
// when the slot lies outside the file.
std::optional<std::string> ReferencedObject(BlockWriter& w) {
    const std::uint32_t address = w.Slot1();
    if (w.Pcode().ReadOutside) return std::nullopt;
    return ObjectNameByAddress(w.Pcode().Model, address);
}

}  // namespace

void DescribeVCallHresult(BlockWriter& w) {
    if (!NameObjectCall(w)) return;
    PcodeState& state = w.Pcode().State;
    // Resets the interface and the current object once the call is named, so later calls start
    // without them. DescribeLeadVCallHresult leaves them as set.
    state.CurrentInterface.ClassName.clear();
    state.CurrentInterface.GuidText = "00000000-0000-0000-0000000000000000";
    state.CurrentObject.clear();
}

void DescribeLeadVCallHresult(BlockWriter& w) { NameObjectCall(w); }

void DescribeNewIfNullPr(BlockWriter& w) {
    std::optional<std::string> object = ReferencedObject(w);
    if (!object) return;
    w.TextLine("'Object being referenced is \"", *object, "\".");
    w.Lines(
        "'Pointer to object is popped off stack.\n"
        "'If pointer references null object, create new object and new pointer.\n"
        "'Object referenced by pointer becomes CurrentObject.\n"
        "'Stack operations: Pop x1.");
    // Set last, after the lines are written, so the call described right after this opcode reports
    // this object.
    w.Pcode().State.CurrentObject = std::move(*object);
}

void NameReferencedObject(BlockWriter& w) {
    const std::optional<std::string> object = ReferencedObject(w);
    if (!object) return;
    // Writes the sentence at the block's eighth line rather than after the last line written.
    w.SetNextLine(8);
    w.TextLine("'CurrentObject being referenced is \"", *object, "\".");
}

// Writes only the interface lines, naming no class and leaving CurrentInterface and CurrentObject
// as they were.
void DescribeThisVCallHresult(BlockWriter& w) {
    const std::optional<InterfacePlace> place = InterfacePlaceOf(w);
    if (!place) return;
    InterfaceLines(w, place->Address);
    w.Line("'Stack operations: Method dependent.");
}

}  // namespace redere6
