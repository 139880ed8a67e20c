#pragma once

#include "runtime/platform/Bytes.h"

#include <array>
#include <string>

namespace Runtime
{

using Sha256Digest = std::array<uint8_t, 32>;

// Digests and message authentication on OpenSSL.
class Crypto
{
public:
    static Sha256Digest Sha256(ByteSpan data);
    static Sha256Digest HmacSha256(ByteSpan key, ByteSpan data);
    // Lowercase hexadecimal.
    static std::string ToHex(ByteSpan bytes);
    // Takes the same time whatever the contents, so a signature check leaks nothing.
    static bool ConstantTimeEquals(ByteSpan a, ByteSpan b);
};

} // namespace Runtime
