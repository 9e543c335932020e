#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFF40to7FBlocks() { return {}; }

}  // namespace redere6
