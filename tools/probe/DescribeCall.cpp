// The probe's one call into the describers: kept in this file alone so that a change of their
// interface touches the probe here only.
#include "tools/probe/DescribeCall.h"

#include "describers/Describers.h"
#include "describers/ProcedureWalk.h"
#include "target/output/ObjectDetailsSink.h"
#include "tests/PcodeTestContext.h"
#include "tools/probe/ProbeImage.h"

namespace probe {

namespace {

// A list takes precedence over the counts, so a list instruction prints only its byte length.
// Otherwise the Count sizes are joined by single blanks: Count 2 with Sizes 2 and 2 gives "2 2".
std::string ScriptText(const redere6::ScriptItems& script) {
    if (script.Operands.List) return "list " + std::to_string(script.ListLength);
    if (script.Operands.Count == 0) return "none";
    std::string text;
    for (std::uint8_t i = 0; i < script.Operands.Count; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(script.Operands.Sizes[i]);
    }
    return text;
}

// Describes the instruction in the run, whose image is ProbeImage(code).
redere6::Description DescribeIn(pcodetest::PcodeRun& run, std::span<const std::uint8_t> code, std::uint64_t offset) {
    // Gives the run its view of the probe image, then places the instruction at `offset` in its
    // procedure and at the image address where ProbeImage put the code.
    SetProbeModel(run.ctx);
    run.ctx.Pcode.CurrentOpcode.Offset = offset;
    run.ctx.Pcode.OpcodeAddress = kImageBase + kCodeOffset;
    redere6::PcodeContext pcode = run.Pcode();
    redere6::Description description;
    // The span covers only the code bytes inside the image, not the trailing zeros, so the
    // describer is handed just what the procedure has left.
    redere6::DescribeNextInstruction(pcode, std::span(run.ctx.Image.data() + kCodeOffset, code.size()), description);
    return description;
}

}  // namespace

Described DescribeBytes(std::span<const std::uint8_t> code, int objectDetailsOption, std::uint64_t offset) {
    // The run is built fresh on each call, with the option given and Composite 4.
    pcodetest::PcodeRun run(ProbeImage(code), objectDetailsOption, 4);
    const redere6::Description description = DescribeIn(run, code, offset);
    // Details and SourceLines are read only after Deliver has handed the description over.
    run.Deliver(description);
    return {run.Details(), run.SourceLines(), ScriptText(description.Script)};
}

std::array<std::vector<std::string>, 3> DetailsAtEachOption(std::span<const std::uint8_t> code, std::uint64_t offset) {
    // The run keeps its default option here because the loop below sets each option in turn.
    pcodetest::PcodeRun run(ProbeImage(code));
    const redere6::Description description = DescribeIn(run, code, offset);
    std::array<std::vector<std::string>, 3> details;
    for (int option = 1; option <= 3; ++option) {
        // Clearing before each pass keeps one option's lines from being added to the next option's
        // lines.
        run.window.ObjectDetails.Clear();
        run.window.Options.ObjectDetailsOption = option;
        // A new sink is made for each pass so that it reads the option just set. The description
        // is computed once and reused.
        redere6::ObjectDetailsSink(run.ctx).Take(description);
        // Option 1 lands in details[0] and option 3 lands in details[2].
        details[static_cast<std::size_t>(option - 1)] = run.Details();
    }
    return details;
}

std::string_view DescriberName(std::uint8_t lead, std::uint8_t opcode) {
    return redere6::DescriberFor(lead, opcode).Name;
}

}  // namespace probe
