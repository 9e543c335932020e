#include "target/run/ReturnValueSignals.h"

#include "pcode/DescriptorReturnSignals.h"

namespace redere6 {

namespace {

// The signals decode each byte of code about once: an index pass, then a procedure of a module
// each. Procedures that claim overlapping code could make that many times the file; the signals
// stop decoding at this many bytes per byte of file, as the walks do.
constexpr std::uint64_t kDecodedBytesPerFileByte = 2;

}  // namespace

bool BytesSayItReturnsAValue(RunContext& ctx, std::uint64_t descriptorOffset, bool standardModule) {
    // A view of its own, without the run's read mark: what the signals read is no step's error place.
    const TargetView file(ctx.Target.View().Bytes());
    if (!ctx.ValueCalls) {
        ctx.SignalBytesLeft = kDecodedBytesPerFileByte * file.Length();
        ctx.ValueCalls = ValueCallIndex::Build(file, ctx.Model, ctx.SignalBytesLeft);
        ctx.SignalBytesLeft += kDecodedBytesPerFileByte * file.Length();
    }
    const FileOffset descriptor(descriptorOffset);
    if (DescriptorHandsBackItsFirstLocal(file, descriptor) || ctx.ValueCalls->CalledForValue(descriptor)) return true;
    // Elsewhere a Sub whose first local is a Long that is only assigned has the same bytes.
    return standardModule && ReturnSlotOnlyStored(file, descriptor, ctx.SignalBytesLeft);
}

}  // namespace redere6
