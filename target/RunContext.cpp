/*
 * Passes control to the observer; an abort request sets ErrorStatus 492.
 */
#include "target/RunContext.h"

namespace redere6 {

void RunContext::Yield() {
    Observer.OnYield(Window);
    if (AbortRequested && AbortRequested->load(std::memory_order_relaxed)) ErrorStatus = 492;
}

}  // namespace redere6
