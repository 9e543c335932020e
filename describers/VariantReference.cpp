#include "describers/VariantReference.h"

#include <cstdint>

namespace redere6 {

void DescribeReferencedType(BlockWriter& w) {
    const std::uint16_t type = w.P2();
    if (type != 0x4002 && type != 0x4005 && type != 0x4008 && type != 0x400C) return;
    w.SetNextLine(7);
    w.Line("'VariantDescriptor type (&h{P2}) is stored into memory at offset location.");
}

}  // namespace redere6
