#pragma once

#include "describers/OpcodeBlock.h"

namespace redere6 {

// The blocks of the lead-byte opcodes FB, FC and FD, one table per describer range.
BlockTable LeadFB00to3FBlocks();
BlockTable LeadFB40to7FBlocks();
BlockTable LeadFB80toBFBlocks();
BlockTable LeadFBC0toFFBlocks();
BlockTable LeadFC00to3FBlocks();
BlockTable LeadFC40to7FBlocks();
BlockTable LeadFC80toBFBlocks();
BlockTable LeadFCC0toFFBlocks();
BlockTable LeadFD00to3FBlocks();
BlockTable LeadFD40to7FBlocks();
BlockTable LeadFD80toBFBlocks();
BlockTable LeadFDC0toFFBlocks();

}  // namespace redere6
