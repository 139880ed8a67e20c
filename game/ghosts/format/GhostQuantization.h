#pragma once

#include <cstdint>

// How a frame's time, position and angles are squeezed into 4 + 3×2 + 3×1 bytes and read back.
// Rounding is to nearest with ties to even; values outside the range are not reported, the rules
// below define what is stored. All arithmetic is in single precision, as the stored values are.
namespace GhostFormat
{
// Fraction of the duration in 32 bits; 2^32 and above saturate to 4294967295, negatives wrap through int32.
uint32_t QuantizeTime(float time, float duration);
float DequantizeTime(uint32_t stored, float duration);

// Position on one axis of the box [minimum, minimum + size] in 16 bits (low bits of the int32 value).
uint16_t QuantizeAxis(float value, float minimum, float size);
float DequantizeAxis(uint16_t stored, float minimum, float size);

// Whole degrees mapped onto 0..254.
uint8_t QuantizeAngle(float degrees);
float DequantizeAngle(uint8_t stored);
} // namespace GhostFormat
