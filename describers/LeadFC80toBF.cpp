#include "describers/BlockWriter.h"
#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFC80toBFBlocks() { return {}; }

}  // namespace redere6
