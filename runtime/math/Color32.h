/*
 * Packs a colour into four bytes and converts it to and from the float Color. Going to bytes
 * clamps, rounds and needs an explicit conversion, while going back to floats is implicit.
 */
#pragma once

#include "runtime/math/Color.h"

#include <cstdint>

namespace Runtime
{

// 8-bit-per-channel colour, as stored in textures and vertex data.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_)
    {
    }
    // Clamps to [0, 1] and rounds to the nearest step.
    constexpr explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;

    static constexpr Color32 Lerp(Color32 x, Color32 y, float t)
    {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color32 LerpUnclamped(Color32 x, Color32 y, float t)
    {
        return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
    }

private:
    static constexpr std::uint8_t ToByte(float v)
    {
        return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
    }
    static constexpr std::uint8_t Mix(std::uint8_t x, std::uint8_t y, float t)
    {
        // The bytes promote to int, so y - x may be negative without wrapping.
        const float v = x + (y - x) * t;
        // An unclamped t can push v outside 0 to 255, so it is clamped before the cast. The cast
        // drops the fraction: halfway from 0 to 255 is 127.
        return static_cast<std::uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
    }
};

} // namespace Runtime
