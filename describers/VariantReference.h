#pragma once

#include "describers/BlockWriter.h"

namespace redere6 {

// CVarRef, of one byte or after FD: line 7 names the Variant type of Parameter 2 only for a
// reference to an Integer, Double, String or Variant; for any other type it stays empty and keeps
// its number.
void DescribeReferencedType(BlockWriter& writer);

}  // namespace redere6
