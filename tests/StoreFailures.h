#pragma once

// Shows a store's refusal in a test's failure message as the user reads it.

#include <ostream>

#include "platform/store/FileStore.h"

namespace redere6 {

inline void PrintTo(const StoreFailure& failure, std::ostream* out) { *out << StoreFailureText(failure); }

}  // namespace redere6
