#pragma once

#include <cstdint>
#include <string>

#include "target/RunContext.h"

namespace redere6 {

// The name of the run-time routine whose import-address-table entry, as stored in the target,
// equals iatValue: a routine imported by name is named by its own name, one imported by ordinal
// by the run-time library's export of that ordinal. When several imports hold the value, the last
// that has a name gives it; "" when none does.
std::string RuntimeImportName(const RunContext& ctx, std::uint32_t iatValue);

}  // namespace redere6
