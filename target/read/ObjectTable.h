#pragma once

#include <cstdint>
#include <string>

#include "target/run/RunContext.h"

namespace redere6 {

// The object table: names, canonical types, method names, the Object Pool and the object lines.
void FindObjectArray(RunContext& ctx);
void ReadFirstDescriptorPointer(RunContext& ctx);
void ReadObjectTable(RunContext& ctx);
// The GUI table: where each form's data lies, its name and kind.
void ReadGuiTable(RunContext& ctx);

// The canonical type of raw object type flags (unknown flags stay as they are).
std::uint32_t CanonicalType(std::uint32_t rawFlags);
// The project-file line of an object of a canonical type; empty for an unknown type.
std::string ProjectObjectLine(RunContext& ctx, std::uint32_t canonicalType, const std::string& name);
bool IsFormKind(std::uint32_t canonicalType);
bool IsModuleKind(std::uint32_t canonicalType);

inline constexpr int kMaxGuiEntries = 800;

}  // namespace redere6
