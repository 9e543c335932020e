#include "describers/BlockWriter.h"
#include "describers/OneByteBlocks.h"

namespace redere6 {

namespace {

constexpr BlockSpec kBlocks[] = {
    {},
};

}  // namespace

BlockTable OneByteC0toFFBlocks() { return kBlocks; }

}  // namespace redere6
