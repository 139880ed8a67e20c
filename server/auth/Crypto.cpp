/*
 * Provides hashing, random numbers, comparison and text encodings. RandomBelow draws from
 * RandomBytes, Sha256Hex prints through ToHex, and UrlValue reverses UrlAlphabet for the base64url
 * pair. A failing HMAC or generator throws, while Base64UrlDecode reports bad text by returning
 * false.
 */
#include "server/auth/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace Montaro::Server::Crypto
{
namespace
{
constexpr char UrlAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int UrlValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}
} // namespace

std::vector<uint8_t> HmacSha256(std::span<const uint8_t> key, std::string_view message)
{
    // Sized for the largest digest OpenSSL has, then cut to the length HMAC reports, 32 bytes for
    // SHA-256.
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(), &length))
        throw std::runtime_error("HMAC-SHA256 failed");
    out.resize(length);
    return out;
}

std::string Sha256Hex(std::string_view data)
{
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return ToHex(digest);
}

std::vector<uint8_t> RandomBytes(size_t count)
{
    std::vector<uint8_t> out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("the random generator failed");
    return out;
}

uint32_t RandomBelow(uint32_t bound)
{
    if (bound <= 1)
        return 0;
    // The largest multiple of bound that fits; draws at or above it are repeated. For bound 10 it
    // is 4294967290, so the six values from there up are thrown away and each remainder stays
    // equally likely.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
    for (;;)
    {
        auto bytes = RandomBytes(4);
        const uint32_t v = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                           uint32_t(bytes[3]) << 24;
        if (v < limit)
            return v % bound;
    }
}

std::string ToHex(std::span<const uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes)
    {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b)
{
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must match first.
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64UrlEncode(std::span<const uint8_t> bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // Three bytes become four groups of six bits: "Man" is 0x4D616E, giving 19, 22, 5 and 46,
        // written "TWFu".
        const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        out.push_back(UrlAlphabet[(v >> 18) & 63]);
        out.push_back(UrlAlphabet[(v >> 12) & 63]);
        out.push_back(UrlAlphabet[(v >> 6) & 63]);
        out.push_back(UrlAlphabet[v & 63]);
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte gives two characters and two give three, with no "=" padding: "M" becomes
    // "TQ".
    if (rest == 1)
    {
        const uint32_t v = uint32_t(bytes[i]) << 16;
        out.push_back(UrlAlphabet[(v >> 18) & 63]);
        out.push_back(UrlAlphabet[(v >> 12) & 63]);
    }
    else if (rest == 2)
    {
        const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        out.push_back(UrlAlphabet[(v >> 18) & 63]);
        out.push_back(UrlAlphabet[(v >> 12) & 63]);
        out.push_back(UrlAlphabet[(v >> 6) & 63]);
    }
    return out;
}

bool Base64UrlDecode(std::string_view text, std::string& out)
{
    out.clear();
    // A single character left over carries six bits, too few for a byte.
    if (text.size() % 4 == 1)
        return false;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text)
    {
        const int v = UrlValue(c);
        if (v < 0)
            return false;
        // Old bits fall off the top of acc, which is harmless because they were already written
        // out; at most 12 are pending here.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // Leftover bits must be zero, so every token has exactly one spelling.
    return (acc & ((1u << bits) - 1)) == 0;
}
} // namespace Montaro::Server::Crypto
