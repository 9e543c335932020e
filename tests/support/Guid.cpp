/*
 * Turns a seed or a GUID text into the 16 bytes of a Guid. DeterministicGuid runs 64-bit FNV-1a
 * over the seed twice, from two different starting values, and lays the two hashes out one after
 * the other. GuidOfText reads the text's 32 hex digits and puts the three leading fields into
 * little-endian byte order.
 */
#include "tests/support/Guid.h"

#include <stdexcept>
#include <string>

namespace testsupport {
namespace {

uint64_t Fnv1a(std::string_view text, uint64_t hash) {
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

uint8_t HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    throw std::invalid_argument("a GUID text holds hexadecimal digits only");
}

}  // namespace

Guid DeterministicGuid(std::string_view seed) {
    uint64_t halves[2] = {Fnv1a(seed, 0xCBF29CE484222325ull), Fnv1a(seed, 0x84222325CBF29CE4ull)};
    Guid guid{};
    // Byte i is byte i % 8 of hash i / 8, least significant first: byte 9, for example, holds bits
    // 8 to 15 of the second hash.
    for (size_t i = 0; i < guid.size(); ++i) guid[i] = static_cast<uint8_t>(halves[i / 8] >> (8 * (i % 8)));
    return guid;
}

Guid GuidOfText(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != '-') digits += c;
    // Dashes are dropped wherever they stand, so only the count of the other characters is checked
    // here; a character that is not a hex digit throws in HexDigit.
    if (digits.size() != 32) throw std::invalid_argument("a GUID text holds 32 digits");
    // Where each byte's two digits stand in the text: the fields are written most significant first.
    static constexpr size_t kTextPlace[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    Guid guid{};
    for (size_t i = 0; i < guid.size(); ++i) {
        // For "33AD4ED1-…", byte 0 comes from text place 3, the digits at 6 and 7, so it is 0xD1,
        // and byte 3 is 0x33.
        const size_t at = 2 * kTextPlace[i];
        guid[i] = static_cast<uint8_t>(HexDigit(digits[at]) * 16 + HexDigit(digits[at + 1]));
    }
    return guid;
}

}  // namespace testsupport
