#pragma once

#include "describers/BlockWriter.h"

namespace redere6 {

// The body of the ImpAdCall family (one-byte 09, 0A, 0B, 0C and 5E): follows the call stub that
// the data-pool slot of Parameter 1 points to and names the call target, by the opcode's rule.
void DescribeImpAdCall(BlockWriter& writer);

// The body of ImpAdCallNonVirt (FF 1E): the same head, then a vectored call named by the routine's
// address, or a native-code stub that jumps into a procedure of a module.
void DescribeNonVirtualImpAdCall(BlockWriter& writer);

}  // namespace redere6
