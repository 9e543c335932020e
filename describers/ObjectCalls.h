#pragma once

#include "describers/BlockWriter.h"

namespace redere6 {

// The bodies of the object calls that name what they reach.

// NewIfNullPr (24): names the object whose ObjectInfo the data-pool slot of Parameter 1 points to
// and makes it the CurrentObject.
void DescribeNewIfNullPr(BlockWriter& writer);

// VCallHresult (0D): from line 8 on; names the call as class, object and method by the interface
// GUID of the data-pool slot of Parameter 2, then forgets the CurrentObject.
void DescribeVCallHresult(BlockWriter& writer);

// ThisVCallHresult (10): from line 8 on; shows where the interface GUID lies, names nothing.
void DescribeThisVCallHresult(BlockWriter& writer);

}  // namespace redere6
