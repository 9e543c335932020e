#pragma once

#include "describers/BlockWriter.h"

namespace redere6 {

// OnError, of one byte or after FD: from line `line` on, one line and the datum say where the
// handler sends the code flow. The two special offsets turn the handler off or resume with the
// next line; any other offset is the handler's code.
void DescribeErrorHandlerFrom(BlockWriter& writer, int line);

}  // namespace redere6
