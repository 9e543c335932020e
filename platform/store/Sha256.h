#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace redere6 {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 of `bytes` (FIPS 180-4).
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);

// HMAC-SHA256 of `message` under `key` (RFC 2104): a hash nobody can compute, nor turn back into the
// key, without knowing the key.
Sha256Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

}  // namespace redere6
