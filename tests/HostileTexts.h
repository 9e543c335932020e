#pragma once

// Texts that the describers' fuzzers plant in the probe's image for pool slots to point at: names
// that look like sentence templates (a describer must write a name read from the target as text,
// never render it as a template) and, at the image's end, bytes without a terminator, so that a
// name runs into the file's end.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/probe/ProbeImage.h"

namespace fuzztexts {

// In the zeros between the data pool's slots and the code.
inline constexpr std::uint32_t kWideBracesOffset = 0x700;
inline constexpr std::uint32_t kAnsiBracesOffset = 0x740;
inline constexpr std::string_view kBraces = "{P1}{S1}{@Unknown}{";

// UTF-16 and single-byte texts of braces, each with its terminator.
inline void PlantBraces(std::vector<std::uint8_t>& image) {
    for (std::size_t k = 0; k < kBraces.size(); ++k) {
        image.at(kWideBracesOffset + 2 * k) = static_cast<std::uint8_t>(kBraces[k]);
        image.at(kAnsiBracesOffset + k) = static_cast<std::uint8_t>(kBraces[k]);
    }
}

// The image's trailing zeros, after the code, made text without a terminator.
inline void FillTrailingZeros(std::vector<std::uint8_t>& image) {
    for (std::size_t at = image.size() - probe::kTrailingZeros; at < image.size(); ++at) image[at] = '{';
}

// The image addresses of the planted texts.
inline std::vector<std::uint32_t> PlantedAddresses() {
    return {probe::kImageBase + kWideBracesOffset, probe::kImageBase + kAnsiBracesOffset};
}

}  // namespace fuzztexts
