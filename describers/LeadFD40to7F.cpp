#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFD40to7FBlocks() { return {}; }

}  // namespace redere6
