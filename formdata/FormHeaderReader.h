#pragma once

#include <cstdint>

#include "target/run/RunContext.h"

namespace basKoruForm {

// Reads the header of the form object whose data starts at the 1-based position, and begins
// its source file.
void ReadObjectHeader(redere6::RunContext& ctx, std::uint32_t formDataPosition);

}  // namespace basKoruForm
