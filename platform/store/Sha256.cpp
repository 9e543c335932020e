/*
 * Computes SHA-256 and HMAC-SHA256 over a whole span held in memory. Sha256 feeds each full
 * 64-byte block of the input to Compress, then builds a padded tail in a vector and compresses
 * that as well. HmacSha256 makes two Sha256 calls over key-derived blocks. No state lives between
 * calls.
 */
#include "platform/store/Sha256.h"

#include <bit>
#include <vector>

namespace redere6 {

namespace {

// SHA-256's 64 round constants, one added in each of Compress's rounds in this order.
constexpr std::array<std::uint32_t, 64> kRounds = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::size_t kBlock = 64;

// Mixes one 64-byte block into the running state. The words are read big-endian and expanded from
// 16 to 64. The block then runs through 64 rounds on a copy of the state, and the result is added
// back word by word, modulo 2^32.
void Compress(std::array<std::uint32_t, 8>& state, const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t i = 0; i < 16; ++i)
        w[i] = static_cast<std::uint32_t>(block[4 * i]) << 24 | static_cast<std::uint32_t>(block[4 * i + 1]) << 16 |
               static_cast<std::uint32_t>(block[4 * i + 2]) << 8 | block[4 * i + 3];
    // Each later word depends on four earlier ones, so the words must be filled in ascending
    // order.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The rounds work on copies, so `state` stays unchanged until the final addition.
    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + kRounds[i] + w[i];
        const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + s0 + majority;
    }
    const std::array<std::uint32_t, 8> added{a, b, c, d, e, f, g, h};
    // This feed-forward addition is part of the hash; returning the round outputs alone would give
    // a different digest.
    for (std::size_t i = 0; i < 8; ++i) state[i] += added[i];
}

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
    // SHA-256's standard initial hash value.
    std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // The largest multiple of 64 not above the size: 130 bytes give 128 compressed here and 2 left
    // for the tail.
    std::size_t whole = bytes.size() - bytes.size() % kBlock;
    for (std::size_t at = 0; at < whole; at += kBlock) Compress(state, bytes.data() + at);
    // The rest, the 0x80 that ends the message, zeros, and the message's length in bits.
    std::vector<std::uint8_t> tail(bytes.begin() + static_cast<std::ptrdiff_t>(whole), bytes.end());
    tail.push_back(0x80);
    while (tail.size() % kBlock != kBlock - 8) tail.push_back(0);
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // The length goes in big-endian, most significant byte first.
    for (int shift = 56; shift >= 0; shift -= 8) tail.push_back(static_cast<std::uint8_t>(bits >> shift));
    for (std::size_t at = 0; at < tail.size(); at += kBlock) Compress(state, tail.data() + at);
    Sha256Digest digest{};
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t j = 0; j < 4; ++j) digest[4 * i + j] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * j));
    return digest;
}

Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    // Zero-initialised, so a key of 64 bytes or fewer is padded with zeros on the right. An empty
    // key gives an all-zero block.
    std::array<std::uint8_t, kBlock> block{};
    if (key.size() > kBlock) {
        // A key longer than a block is replaced by its 32-byte digest, and the rest of the block
        // stays zero.
        const Sha256Digest hashed = Sha256(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::vector<std::uint8_t> inner(block.begin(), block.end());
    // 0x36 and 0x5c are HMAC's inner and outer pads. The inner hash covers the padded key and the
    // message, and the outer hash covers the other padded key and that digest.
    for (std::uint8_t& byte : inner) byte ^= 0x36;
    inner.insert(inner.end(), message.begin(), message.end());
    const Sha256Digest innerDigest = Sha256(inner);
    std::vector<std::uint8_t> outer(block.begin(), block.end());
    for (std::uint8_t& byte : outer) byte ^= 0x5c;
    outer.insert(outer.end(), innerDigest.begin(), innerDigest.end());
    return Sha256(outer);
}

}  // namespace redere6
