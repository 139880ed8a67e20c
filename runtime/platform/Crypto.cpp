/*
 * Wraps OpenSSL's one-shot SHA-256 and HMAC calls in fixed 32-byte results, with a hex form and a
 * comparison beside them. A failed call or an unexpected length throws std::runtime_error, so a
 * zeroed digest is not returned as if it were real.
 */
#include "runtime/platform/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace Runtime
{

Sha256Digest Crypto::Sha256(ByteSpan data)
{
    Sha256Digest out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != out.size())
        throw std::runtime_error("SHA-256 failed");
    return out;
}

Sha256Digest Crypto::HmacSha256(ByteSpan key, ByteSpan data)
{
    Sha256Digest out{};
    unsigned int length = 0;
    // Gives HMAC a valid pointer when the key or the data is empty; the length passed is still 0,
    // so this byte does not enter the result.
    static const uint8_t empty = 0;
    if (!HMAC(EVP_sha256(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()),
              data.empty() ? &empty : data.data(), data.size(), out.data(), &length) ||
        length != out.size())
        throw std::runtime_error("HMAC-SHA-256 failed");
    return out;
}

std::string Crypto::ToHex(ByteSpan bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes)
    {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool Crypto::ConstantTimeEquals(ByteSpan a, ByteSpan b)
{
    if (a.size() != b.size())
        return false;
    // Two empty spans are equal, and their possibly null pointers are not passed on.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace Runtime
