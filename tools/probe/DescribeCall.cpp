// The probe's one call into the describers: kept in this file alone so that a change of their
// interface touches the probe here only.
#include "tools/probe/DescribeCall.h"

#include "describers/ProcedureWalk.h"
#include "tests/PcodeTestContext.h"

namespace probe {

namespace {

// The image: zeros around the instruction, which stands at a fixed file offset under the usual
// image base, so that every run reads the same bytes wherever a describer looks.
constexpr std::size_t kCodeOffset = 0x800;
constexpr std::size_t kTrailingZeros = 0x800;
constexpr std::uint32_t kImageBase = 0x400000;

}  // namespace

Described DescribeBytes(std::span<const std::uint8_t> code) {
    std::vector<std::uint8_t> image(kCodeOffset, 0);
    image.insert(image.end(), code.begin(), code.end());
    image.resize(image.size() + kTrailingZeros, 0);
    pcodetest::PcodeRun run(std::move(image), 3, 4);
    run.ctx.Model.ImageBase = kImageBase;
    redere6::PcodeContext pcode = run.Pcode();
    redere6::Description description;
    redere6::DescribeNextInstruction(pcode, std::span(run.ctx.Image.data() + kCodeOffset, code.size()), description);
    run.Deliver(description);
    return {run.Details(), run.SourceLines()};
}

}  // namespace probe
