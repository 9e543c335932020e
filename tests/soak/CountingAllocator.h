#pragma once

#include <cstddef>

namespace testsoak {

// Live bytes allocated with operator new, and the highest that count reached since the last reset.
std::size_t LiveBytes();
std::size_t PeakBytes();
void ResetPeak();

}  // namespace testsoak
