#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFE00to3FBlocks() { return {}; }

}  // namespace redere6
