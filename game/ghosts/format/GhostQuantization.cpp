/*
 * Maps floats onto small integers relative to a range the caller supplies, and back again. The
 * same duration, minimum and size must be passed both ways, since the stored integers mean nothing
 * without them.
 */
#include "game/ghosts/format/GhostQuantization.h"

#include <cmath>
#include <limits>

namespace GhostFormat
{
namespace
{
// The default floating-point environment rounds to nearest, ties to even.
double RoundHalfToEven(double value)
{
    return std::nearbyint(value);
}

// Conversion to int32 as the x86 conversion does it: anything unrepresentable becomes INT32_MIN.
int32_t ToInt32(double value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, also takes this
    // branch.
    if (!(value >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
          value <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
} // namespace

uint32_t QuantizeTime(float time, float duration)
{
    if (duration == 0.0f)
        return 0;
    const float fraction = time / duration;
    const double value = RoundHalfToEven(static_cast<double>(fraction) * 4294967296.0);
    if (std::isnan(value))
        return 0;
    // A frame at the full duration has fraction 1 and scales to 2^32, one more than 32 bits can
    // hold.
    if (value >= 4294967296.0)
        return std::numeric_limits<uint32_t>::max();
    if (value < 0.0)
        return static_cast<uint32_t>(ToInt32(value));
    return static_cast<uint32_t>(value);
}

float DequantizeTime(uint32_t stored, float duration)
{
    return duration * (static_cast<float>(stored) * 0x1p-32f);
}

uint16_t QuantizeAxis(float value, float minimum, float size)
{
    // A flat axis would divide by zero; 0 reads back as exactly the minimum.
    if (size == 0.0f)
        return 0;
    const float scaled = (value - minimum) / size * 65535.0f;
    return static_cast<uint16_t>(static_cast<uint32_t>(ToInt32(RoundHalfToEven(scaled))));
}

float DequantizeAxis(uint16_t stored, float minimum, float size)
{
    return minimum + size * (static_cast<float>(stored) / 65535.0f);
}

uint8_t QuantizeAngle(float degrees)
{
    const int64_t whole = ToInt32(RoundHalfToEven(degrees));
    const int64_t wrapped = (whole + 360) % 360;
    // The cast below truncates: 90 degrees gives 63.75, is stored as 63 and reads back as about
    // 88.9.
    const float scaled = static_cast<float>(wrapped) / 360.0f * 255.0f;
    return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(scaled)));
}

float DequantizeAngle(uint8_t stored)
{
    return (static_cast<float>(stored) / 255.0f) * 360.0f;
}
} // namespace GhostFormat
