#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFEC0toFFBlocks() { return {}; }

}  // namespace redere6
