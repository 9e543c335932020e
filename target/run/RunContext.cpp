/*
 * Lets the front end's hook run, then turns a requested abort into the run's UserAbort status.
 */
#include "target/run/RunContext.h"

namespace redere6 {

void RunContext::Yield() {
    if (YieldHook) YieldHook->OnYield();
    if (AbortRequested && AbortRequested->load(std::memory_order_relaxed))
        ErrorStatus = ErrorNumber(RunError::UserAbort);
}

}  // namespace redere6
