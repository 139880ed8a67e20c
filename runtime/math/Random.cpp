/*
 * Advances a 64-bit linear congruential state and scrambles it into 32-bit outputs, which the
 * other methods shape into ranges, floats, points and rotations. Seeding fixes the state and
 * increment, and each draw then moves the state on through NextUInt(). Adding or removing a draw
 * therefore changes what later calls return for the same seed.
 */
#include "runtime/math/Random.h"

#include <random>

namespace Runtime
{

namespace
{

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

} // namespace

Random::Random(std::uint64_t seed) : Random(seed, kDefaultStream) {}

Random::Random(std::uint64_t seed, std::uint64_t stream)
{
    _state = 0;
    // The increment must be odd for the state to run through its full period of 2^64.
    _increment = (stream << 1u) | 1u;
    // Stepping from zero leaves the state equal to the increment; the second step mixes in the
    // added seed.
    NextUInt();
    _state += seed;
    NextUInt();
}

Random& Random::Global()
{
    static Random global(
        []
        {
            std::random_device device;
            return (static_cast<std::uint64_t>(device()) << 32) ^ device();
        }());
    return global;
}

void Random::InitState(std::uint64_t seed)
{
    *this = Random(seed);
}

std::uint32_t Random::NextUInt()
{
    const std::uint64_t old = _state;
    _state = old * kMultiplier + _increment;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by rot. The mask turns a left shift of 32 into 0 when rot is 0, because
    // shifting by the full width is undefined.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

std::uint32_t Random::NextUInt(std::uint32_t n)
{
    if (n == 0)
    {
        return 0;
    }
    // Multiply-shift with rejection of the short tail.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n)
    {
        // Equals 2^32 mod n: for n = 6 it is 4, so low values 0 to 3 are redrawn. It is below n,
        // so the outer test can skip this division.
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold)
        {
            m = static_cast<std::uint64_t>(NextUInt()) * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32u);
}

float Random::Value()
{
    // 24 bits fit a float exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max)
{
    const float v = min + (max - min) * Value();
    return min <= max ? Mathf::Clamp(v, min, max) : Mathf::Clamp(v, max, min);
}

int Random::Range(int min, int max)
{
    if (min == max)
    {
        return min;
    }
    if (min < max)
    {
        // Subtracting in 64 bits avoids int overflow; the widest span, 2^32 - 1, still fits 32
        // unsigned bits.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt(span));
    }
    // Counts down from min: Range(5, 2) has span 3 and yields 5, 4 or 3.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    return static_cast<int>(static_cast<std::int64_t>(min) - NextUInt(span));
}

Vector3 Random::OnUnitSphere()
{
    // Uniform height and longitude give a uniform point on the sphere (Archimedes).
    const float z = Value() * 2.0f - 1.0f;
    const float phi = Value() * 2.0f * Mathf::PI;
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::InsideUnitSphere()
{
    // Volume grows with the cube of the radius, so the cube root keeps the density even.
    return OnUnitSphere() * std::cbrt(Value());
}

Vector2 Random::InsideUnitCircle()
{
    const float phi = Value() * 2.0f * Mathf::PI;
    // Area grows with the square of the radius, hence the square root.
    const float r = std::sqrt(Value());
    return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion Random::Rotation()
{
    // Shoemake's uniform rotation from three uniform numbers.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Mathf::PI;
    const float u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

} // namespace Runtime
