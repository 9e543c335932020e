#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFCC0toFFBlocks() { return {}; }

}  // namespace redere6
