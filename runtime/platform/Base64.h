#pragma once

#include "runtime/platform/Bytes.h"
#include "runtime/platform/Result.h"

#include <string>
#include <string_view>

namespace Runtime
{

// Standard alphabet (A-Z a-z 0-9 + /) with '=' padding, as the web API writes byte arrays.
class Base64
{
public:
    static std::string Encode(ByteSpan bytes);
    // Strict: the length must be a multiple of 4, padding only at the end, no other characters
    // (no white space, no URL-safe alphabet), and unused bits of the last group must be zero.
    static Result<Bytes> Decode(std::string_view text);

    // URL-safe alphabet (- and _ for + and /) without padding, as in web tokens. Strict the same way.
    static std::string EncodeUrl(ByteSpan bytes);
    static Result<Bytes> DecodeUrl(std::string_view text);
};

} // namespace Runtime
