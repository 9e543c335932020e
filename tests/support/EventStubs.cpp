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
    out.U8(static_cast<uint8_t>(4 * slot));
    out.U8(0x90);
    out.U8(0x90);
    out.U8(0x33);  // xor eax, eax
    out.U8(0xC0);
    out.U8(0xBA);  // mov edx, procedure descriptor
    text.Address(procedure);
    out.U8(0x68);  // push ProcCallEngine
    text.Address(ctx.RuntimeThunk("ProcCallEngine"));
    out.U8(0xC3);  // ret
}

}  // namespace

uint16_t ClassEventCount(const ObjectSpec& object) {
    if (object.classEventCount) return *object.classEventCount;
    return object.eventStubs.size() == 3 ? 3 : 2;
}

void WriteEventTable(BuildContext& ctx, size_t objectIndex) {
    const ObjectSpec& object = ctx.spec.objects[objectIndex];
    const ObjectLabels& labels = ctx.objects[objectIndex];
    CodeSection& text = ctx.text;
    ByteBuffer& out = text.Out();
    text.Bind(labels.eventTable);
    out.Zeros(4 * (object.eventCount + kLeadingDwords));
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
