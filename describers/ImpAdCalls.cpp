#include "describers/ImpAdCalls.h"

namespace redere6 {

void DescribeImpAdCall(BlockWriter&) {}

}  // namespace redere6
