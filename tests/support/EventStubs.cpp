/*
 * Writes into the code section an object's event table, or a form's sink table, together with the
 * 20-byte stubs their slots point at. WriteSinkTable lays out the control records, their GUIDs and
 * names, the table and then the stubs; WriteEventTable lays out zeroed leading entries, the stub
 * slots and then the stubs. Every stub binds a label from the context's ObjectLabels and
 * references go through CodeSection fixups, so stubs can follow the slots that name them.
 */
#include "tests/support/EventStubs.h"

#include <algorithm>
#include <array>

namespace testsupport {
namespace {

constexpr size_t kLeadingDwords = 6;
constexpr size_t kClassEventSlots = 2;

// Readers look at two places only: +7 holds 0x33 for a P-code handler, and the mov edx at +9
// carries the procedure descriptor's address at +10 for ProcCallEngine.
void WriteStub(BuildContext& ctx, Label stub, Label procedure, size_t slot) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(stub);
    out.Append(std::to_array<uint8_t>({0x83, 0x6C, 0x24, 0x04}));  // sub dword ptr [esp+4], 4 * slot
    // The immediate is a single byte, so 4 * slot fits only for slots up to 63; slot 2 gives 8.
    out.U8(static_cast<uint8_t>(4 * slot));
    out.U8(0x90);
    out.U8(0x90);
    out.U8(0x33);  // xor eax, eax
    out.U8(0xC0);
    out.U8(0xBA);  // mov edx, procedure descriptor
    text.Address(procedure);
    // Pushing the engine's address and returning jumps to it with eax cleared and edx holding the
    // descriptor.
    out.U8(0x68);  // push ProcCallEngine
    text.Address(ctx.RuntimeThunk("ProcCallEngine"));
    // The stub ends here at 20 bytes, the same size WriteOtherStub writes.
    out.U8(0xC3);  // ret
}

// The 20 bytes of a stub that is not a P-code one: byte 7 tells its kind.
void WriteOtherStub(BuildContext& ctx, Label stub, HandlerSpec::Kind kind) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(stub);
    std::array<uint8_t, 20> bytes{};
    bytes.fill(0x90);
    // Any kind other than Native or WithEventsStub stays as twenty nops.
    if (kind == HandlerSpec::Kind::Native) {
        bytes[7] = 0xE9;  // jmp rel32 to the handler's native code
    } else if (kind == HandlerSpec::Kind::WithEventsStub) {
        // mov eax, imm32; cmp ax, imm16 ...; mov edx, imm32; push imm32; ret
        bytes[0] = 0xB8;
        bytes[5] = 0x66;
        bytes[9] = 0xBA;
        bytes[14] = 0x68;
        bytes[19] = 0xC3;
    }
    out.Append(bytes);
}

void WriteControlRecord(BuildContext& ctx, const SinkSpec& sink, const SinkLabels& labels) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    // The record is 40 bytes: two words, a dword, the GUID address, 12 zero bytes and four more
    // dwords.
    text.Bind(labels.record);
    out.U16(0);
    out.U16(sink.slotCount);
    out.U32(0);
    text.Address(labels.guid);
    out.Zeros(12);
    // labels.separator is bound only when WriteSinkRecord writes this sink, so any other sink gets
    // 0 rather than a reference to an unbound label, which Resolve would reject.
    if (sink.inSinkTable)
        text.Address(labels.separator);
    else
        out.U32(0);
    out.U32(0);
    text.Address(labels.name);
    out.U32(0);
}

void WriteSinkRecord(BuildContext& ctx, size_t objectIndex, const SinkSpec& sink, const SinkLabels& labels) {
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    // A WithEvents record follows the dispatch ids of its events: pairs of slot number and id.
    if (sink.withEventsLead)
        for (uint32_t slot = 1; slot <= sink.slotCount; ++slot) {
            out.U32(slot);
            // For three slots this writes (1, 0x60030001), (2, 0x60030002), (3, 0x60030003).
            out.U32(0x60030000 + slot);
        }
    text.Bind(labels.separator);
    out.U32(sink.separator.value_or(0));
    if (sink.infoAddress)
        out.U32(*sink.infoAddress);
    else
        text.Address(labels.record);
    if (sink.ownedByForm)
        text.Address(ctx.objects[objectIndex].info);
    else
        text.Address(ctx.objectTable);
    // QueryInterface, AddRef and Release of the sink, and for a WithEvents variable four more.
    for (int i = 0; i < (sink.withEventsLead ? 7 : 3); ++i) text.Address(ctx.codeStart, static_cast<uint32_t>(6 * i));
    // Both vectors are indexed directly by slot number, leaving index 0 unused.
    std::vector<Label> slots(sink.slotCount + 1u);
    std::vector<const HandlerSpec*> handlers(sink.slotCount + 1u, nullptr);
    for (size_t k = 0; k < sink.handlers.size(); ++k) {
        const uint16_t slot = sink.handlers[k].first;
        // Handlers naming slot 0 or a slot past slotCount are dropped, and a later handler for the
        // same slot replaces an earlier one.
        if (slot == 0 || slot > sink.slotCount) continue;
        handlers[slot] = &sink.handlers[k].second;
        slots[slot] = labels.stubs[k];
    }
    for (uint16_t slot = 1; slot <= sink.slotCount; ++slot) {
        const HandlerSpec* handler = handlers[slot];
        // Each slot gets 0 when unhandled, else its stub's address, the fixed outside-file
        // address, or the handler's literal address.
        if (handler == nullptr)
            out.U32(0);
        else if (HasStub(*handler))
            text.Address(slots[slot]);
        else if (handler->kind == HandlerSpec::Kind::OutsideFile)
            out.U32(ctx.spec.imageBase + kAddressOutsideFile);
        else
            out.U32(handler->address);
    }
}

}  // namespace

bool HasStub(const HandlerSpec& handler) {
    return handler.kind != HandlerSpec::Kind::OutsideFile && handler.kind != HandlerSpec::Kind::Address;
}

void WriteSinkTable(BuildContext& ctx, size_t objectIndex) {
    const ObjectSpec& object = ctx.spec.objects[objectIndex];
    const ObjectLabels& labels = ctx.objects[objectIndex];
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    out.AlignTo(4);
    text.Bind(labels.controlRecords);
    for (size_t j = 0; j < object.sinks.size(); ++j) WriteControlRecord(ctx, object.sinks[j], labels.sinks[j]);
    for (size_t j = 0; j < object.sinks.size(); ++j) {
        text.Bind(labels.sinks[j].guid);
        // Each sink's GUID bytes are followed directly by its name, with no alignment until all
        // sinks are written.
        out.Append(object.sinks[j].classGuid);
        text.Bind(labels.sinks[j].name);
        out.AnsiZ(object.sinks[j].name);
    }
    out.AlignTo(4);
    text.Bind(labels.eventTable);
    // The table opens with eventCount copies of codeStart's address.
    for (uint16_t i = 0; i < object.eventCount; ++i) text.Address(ctx.codeStart);
    for (size_t j = 0; j < object.sinks.size(); ++j)
        if (object.sinks[j].inSinkTable) WriteSinkRecord(ctx, objectIndex, object.sinks[j], labels.sinks[j]);
    // Read as one more record, these six zero dwords give separator 0 and info address 0.
    out.Zeros(6 * 4);
    for (size_t j = 0; j < object.sinks.size(); ++j) {
        const SinkSpec& sink = object.sinks[j];
        for (size_t k = 0; k < sink.handlers.size(); ++k) {
            const HandlerSpec& handler = sink.handlers[k].second;
            // procedures.at throws std::out_of_range when the handler's method has no procedure
            // label.
            if (handler.kind == HandlerSpec::Kind::Pcode)
                WriteStub(ctx, labels.sinks[j].stubs[k], labels.procedures.at(handler.method), sink.handlers[k].first);
            else if (HasStub(handler))
                WriteOtherStub(ctx, labels.sinks[j].stubs[k], handler.kind);
        }
    }
}

uint16_t ClassEventCount(const ObjectSpec& object) {
    if (object.classEventCount) return *object.classEventCount;
    // Without an explicit count, exactly three stubs give 3 and any other number gives 2, so four
    // stubs give 2.
    return object.eventStubs.size() == 3 ? 3 : 2;
}

void WriteEventTable(BuildContext& ctx, size_t objectIndex) {
    const ObjectSpec& object = ctx.spec.objects[objectIndex];
    const ObjectLabels& labels = ctx.objects[objectIndex];
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    text.Bind(labels.eventTable);
    // eventCount 3 gives 36 zero bytes: three entries plus the six leading dwords.
    out.Zeros(4 * (object.eventCount + kLeadingDwords));
    // With a single stub, two slot dwords are still written, the second 0.
    const size_t slots = std::max(kClassEventSlots, object.eventStubs.size());
    for (size_t i = 0; i < slots; ++i) {
        if (i < object.eventStubs.size() && object.eventStubs[i])
            text.Address(labels.eventStubs[i]);
        else
            out.U32(0);
    }
    for (size_t i = 0; i < object.eventStubs.size(); ++i)
        if (object.eventStubs[i]) WriteStub(ctx, labels.eventStubs[i], labels.procedures.at(*object.eventStubs[i]), i);
}

}  // namespace testsupport
