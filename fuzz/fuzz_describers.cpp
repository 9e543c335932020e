// Random bytes as data-pool slots and P-code, walked instruction by instruction through the
// describers against the probe's image, which holds texts of braces at fuzztexts' addresses and
// may end inside a text: no input may crash, let an exception other than the
// frame's own escape, leave a failed read marked, move the offset by other than the instruction's
// length or change the target's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "describers/ProcedureWalk.h"
#include "pcode/InstructionDecoder.h"
#include "tests/HostileTexts.h"
#include "tests/PcodeTestContext.h"
#include "tools/probe/ProbeImage.h"

namespace {

// The input's first bytes: the options (bits 0-1 the Object Details option, bit 2 Composite 4,
// bit 3 a file that ends inside a text), then the first slots of the data pool.
constexpr std::size_t kPoolSlots = 12;
constexpr std::size_t kHead = 1 + 4 * kPoolSlots;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size <= kHead) return 0;
    const std::uint8_t choice = data[0];
    const std::span<const std::uint8_t> code(data + kHead, size - kHead);
    std::vector<std::uint8_t> image = probe::ProbeImage(code);
    fuzztexts::PlantBraces(image);
    if (choice & 8) fuzztexts::FillTrailingZeros(image);
    std::copy(data + 1, data + kHead, image.begin() + probe::kPoolOffset);

    pcodetest::PcodeRun run(image, choice & 3, (choice & 4) ? 4 : 0);
    probe::SetProbeModel(run.ctx);
    redere6::PcodeContext pcode = run.Pcode();
    const std::span<const std::uint8_t> file(run.ctx.Image.data(), run.ctx.Image.size());
    redere6::Description description;
    for (std::size_t at = 0; at < code.size();) {
        const std::span<const std::uint8_t> rest = file.subspan(probe::kCodeOffset + at, code.size() - at);
        redere6::DecodedInstruction expected;
        redere6::DecodeInstruction(rest, expected);
        const std::uint64_t before = pcode.State.CurrentOpcode.Offset;
        pcode.State.OpcodeAddress = probe::kImageBase + probe::kCodeOffset + at;
        redere6::DescribeNextInstruction(pcode, rest, description);
        run.Deliver(description);
        if (pcode.State.CurrentOpcode.Offset != before + expected.Length || pcode.ReadOutside) __builtin_trap();
        at += expected.Length;
    }
    if (!std::equal(file.begin(), file.end(), image.begin(), image.end())) __builtin_trap();
    return 0;
}
