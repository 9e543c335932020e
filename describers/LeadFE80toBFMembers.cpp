#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFE80toBFMemberBlocks() { return {}; }

}  // namespace redere6
