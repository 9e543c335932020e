#include "tests/support/Guid.h"

namespace testsupport {
namespace {

uint64_t Fnv1a(std::string_view text, uint64_t hash) {
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

}  // namespace

Guid DeterministicGuid(std::string_view seed) {
    uint64_t halves[2] = {Fnv1a(seed, 0xCBF29CE484222325ull), Fnv1a(seed, 0x84222325CBF29CE4ull)};
    Guid guid{};
    for (size_t i = 0; i < guid.size(); ++i) guid[i] = static_cast<uint8_t>(halves[i / 8] >> (8 * (i % 8)));
    return guid;
}

}  // namespace testsupport
