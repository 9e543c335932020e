#pragma once

#include <cstdint>
#include <span>

#include "target/model/Cursor.h"
#include "target/model/LayoutsObjectInfo.h"

namespace redere6 {

// The P-code of a procedure, which ends right before its descriptor: empty when the file does
// not hold the descriptor's length field or that many bytes before it.
inline std::span<const std::uint8_t> ProcedureCodeBefore(const TargetView& file, FileOffset descriptor) {
    if (!file.Holds(descriptor, ProcedureDescriptorLayout::CodeLengthEnd)) return {};
    Cursor fields(file, descriptor + ProcedureDescriptorLayout::CodeLength, 2);
    const std::uint16_t length = fields.ReadWord();
    if (descriptor.Value() < length) return {};
    return file.Bytes().subspan(descriptor.Value() - length, length);
}

}  // namespace redere6
