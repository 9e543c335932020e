#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "target/RunContext.h"

namespace redere6 {

struct DeclaredRoutine {
    std::string Library;
    std::string Routine;
};

// The routine a constant-pool entry names when it is a Declare stub (A1 imm32, 0B C0, 74 02,
// FF E0, 68 imm32), read from the stub's routine record; nothing otherwise. Keeps the position.
std::optional<DeclaredRoutine> DeclareStubAt(RunContext& ctx, std::uint32_t address);

}  // namespace redere6
