#pragma once

#include "describers/OpcodeBlock.h"

namespace redere6 {

// The blocks of the one-byte opcodes, one table per describer range.
BlockTable OneByte00to3FBlocks();
BlockTable OneByte40to7FBlocks();
BlockTable OneByte80toBFBlocks();
BlockTable OneByteC0toFFBlocks();

}  // namespace redere6
