/*
 * Charges library result lines against the run's byte budget and adds each budget note to Object
 * Details at most once per run, keyed by its exact text.
 */
#include "target/output/LibraryBounds.h"

#include "target/output/Report.h"

namespace redere6 {

void LibraryBudget::SayOnce(OutputContext& ctx, std::string_view text) {
    if (Said.insert(std::string(text)).second) AddObjectDetails(ctx, {std::string(text)});
}

bool LibraryBudget::TakeLine(OutputContext& ctx, std::size_t size) {
    const std::uint64_t cost = size + kLibraryLineOverhead;
    // Each line costs its size plus kLibraryLineOverhead: with the 64 MiB default, a 100-byte line
    // costs 164 bytes. A refused line leaves LineBytes unchanged, so a shorter line later may
    // still fit.
    if (LineBytes + cost > Bounds.LineBytesPerRun) {
        SayOnce(ctx, "Library results left out: this run's library lines reached " +
                         std::to_string(Bounds.LineBytesPerRun >> 20) + " MiB");
        return false;
    }
    LineBytes += cost;
    return true;
}

}  // namespace redere6
