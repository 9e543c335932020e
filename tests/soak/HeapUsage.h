#pragma once

#include <cstddef>

namespace testsoak {

// Bytes of heap in use now, as the allocator in force counts them.
std::size_t CurrentHeapBytes();

}  // namespace testsoak
