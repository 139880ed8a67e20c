#pragma once

#include "runtime/platform/Bytes.h"
#include "runtime/platform/Result.h"

#include <cstddef>

namespace Runtime
{

// GZIP streams (RFC 1952) on zlib. What Compress writes, `gzip -d` reads; Decompress reads what
// `gzip` writes, including several members one after the other.
class Gzip
{
public:
    static constexpr size_t DefaultMaxOutput = 64u * 1024u * 1024u;

    // Recorded runs pack as small at level 1 as at zlib's default (6), five times faster.
    static constexpr int DefaultLevel = 1;

    // Compress takes one buffer in one call; larger inputs throw std::length_error.
    static constexpr size_t MaxCompressInput = 1u << 30;

    // level: 0 (store) .. 9 (smallest); -1 is zlib's own default (6).
    static Bytes Compress(ByteSpan input, int level = DefaultLevel);

    // A corrupt or truncated stream, trailing bytes that are not another member, or an output
    // larger than maxOutput give an error; never a partial result.
    static Result<Bytes> Decompress(ByteSpan input, size_t maxOutput = DefaultMaxOutput);
};

} // namespace Runtime
