#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "target/run/RunContext.h"

namespace redere6 {

struct DeclaredRoutine {
    std::string Library;
    std::string Routine;
};

// The routine a constant-pool entry names when it is a Declare stub (A1 imm32, 0B C0, 74 02,
// FF E0, 68 imm32), read from the stub's routine record; nothing otherwise. Keeps the position.
std::optional<DeclaredRoutine> DeclareStubAt(RunContext& ctx, std::uint32_t address);

// The Declare statements of a form-kind object: the stubs among its first method + event count
// constant-pool entries, each line "Private " + the statement.
void RecoverDeclares(RunContext& ctx, std::uint32_t objectInfoOffset);
// The Declare statements of a standard or class module: the stubs among its constant-count
// pool entries.
void RecoverModuleDeclares(RunContext& ctx, std::uint32_t objectInfoOffset);

}  // namespace redere6
