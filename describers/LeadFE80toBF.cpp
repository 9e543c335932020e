/*
 * Joins LeadFE80toBFStatementBlocks and then LeadFE80toBFMemberBlocks into one vector, built once
 * on the first call and returned by every call.
 */
#include <vector>

#include "describers/LeadByteBlocks.h"

namespace redere6 {

BlockTable LeadFE80toBFBlocks() {
    static const std::vector<OpcodeBlock> blocks = [] {
        std::vector<OpcodeBlock> joined;
        for (BlockTable half : {LeadFE80toBFStatementBlocks(), LeadFE80toBFMemberBlocks()})
            joined.insert(joined.end(), half.begin(), half.end());
        return joined;
    }();
    return blocks;
}

}  // namespace redere6
