#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFF00to3FBlocks() { return {}; }

}  // namespace redere6
