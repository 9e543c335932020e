#pragma once

#include "describers/BlockSpec.h"

namespace redere6 {

// The specs of the one-byte opcodes, one table per describer range.
BlockTable OneByte00to3FBlocks();
BlockTable OneByte40to7FBlocks();
BlockTable OneByte80toBFBlocks();
BlockTable OneByteC0toFFBlocks();

}  // namespace redere6
