#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFD80toBFBlocks() { return {}; }

}  // namespace redere6
