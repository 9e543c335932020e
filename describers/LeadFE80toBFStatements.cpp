#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFE80toBFStatementBlocks() { return {}; }

}  // namespace redere6
