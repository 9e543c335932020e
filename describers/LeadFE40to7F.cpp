#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFE40to7FBlocks() { return {}; }

}  // namespace redere6
