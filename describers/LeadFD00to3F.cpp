#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFD00to3FBlocks() { return {}; }

}  // namespace redere6
