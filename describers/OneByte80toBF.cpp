#include "describers/BlockWriter.h"
#include "describers/OneByteBlocks.h"

namespace redere6 {

namespace {

constexpr BlockSpec kBlocks[] = {
    {},
};

}  // namespace

BlockTable OneByte80toBFBlocks() { return kBlocks; }

}  // namespace redere6
