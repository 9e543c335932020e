#pragma once

#include "describers/OpcodeBlock.h"

namespace redere6 {

// The blocks of the lead-byte opcodes FB to FF, one table per describer range.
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
BlockTable LeadFE00to3FBlocks();
BlockTable LeadFE40to7FBlocks();
// FE 80-BF is one table of two halves: the statements (loops, type checks, ReDim, copies, branch
// tables, exits and free lists) and the late-bound members, indexed Variants and literals.
BlockTable LeadFE80toBFBlocks();
BlockTable LeadFE80toBFStatementBlocks();
BlockTable LeadFE80toBFMemberBlocks();
BlockTable LeadFEC0toFFBlocks();
BlockTable LeadFF00to3FBlocks();
BlockTable LeadFF40to7FBlocks();

}  // namespace redere6
