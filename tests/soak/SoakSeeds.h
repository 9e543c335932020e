#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsoak {

// A stretch of a seed's bytes, [Offset, Offset + Length).
struct ByteRange {
    std::size_t Offset = 0;
    std::size_t Length = 0;
};

// A synthetic target to mutate, and where its form data lie, so that mutations reach the form
// readers however far into the file the data stand.
struct SoakSeed {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
    std::vector<ByteRange> FormData;
};

std::vector<SoakSeed> SyntheticSeeds();

}  // namespace testsoak
