#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsoak {

// Synthetic targets to mutate: named bytes.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> SyntheticSeeds();

}  // namespace testsoak
