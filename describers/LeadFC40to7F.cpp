#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFC40to7FBlocks() { return {}; }

}  // namespace redere6
