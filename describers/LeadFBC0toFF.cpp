#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFBC0toFFBlocks() { return {}; }

}  // namespace redere6
