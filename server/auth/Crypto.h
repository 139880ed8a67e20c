#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Thin wrappers over OpenSSL for the few primitives the server needs.
namespace Montaro::Server::Crypto
{
std::vector<uint8_t> HmacSha256(std::span<const uint8_t> key, std::string_view message);
std::string Sha256Hex(std::string_view data);
// Cryptographically secure; throws std::runtime_error when the generator fails.
std::vector<uint8_t> RandomBytes(size_t count);
// Uniform in [0, bound), without modulo bias.
uint32_t RandomBelow(uint32_t bound);
std::string ToHex(std::span<const uint8_t> bytes);
// Compares without an early exit, so timing tells nothing about where two values differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

std::string Base64UrlEncode(std::span<const uint8_t> bytes);
inline std::string Base64UrlEncode(std::string_view text)
{
    return Base64UrlEncode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
// Unpadded base64url only; false for any other character or an impossible length.
bool Base64UrlDecode(std::string_view text, std::string& out);
} // namespace Montaro::Server::Crypto
