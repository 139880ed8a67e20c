#pragma once

#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"

#include <cstdint>

namespace Runtime
{

// Seedable random source (PCG32). The same seed gives the same sequence on every platform and
// library version, so tests and replays repeat. Not thread-safe: one instance per thread.
class Random
{
public:
    explicit Random(std::uint64_t seed);
    // A seed and a stream selector; different streams give independent sequences for one seed.
    Random(std::uint64_t seed, std::uint64_t stream);

    // The process-wide instance, seeded unpredictably at first use; main thread only.
    static Random& Global();

    // Restarts the sequence from seed (on the default stream).
    void InitState(std::uint64_t seed);

    struct State
    {
        std::uint64_t state = 0;
        std::uint64_t increment = 0;
        bool operator==(const State&) const = default;
    };
    State GetState() const { return {_state, _increment}; }
    void SetState(State s)
    {
        _state = s.state;
        _increment = s.increment | 1u;
    }

    std::uint32_t NextUInt();
    // Uniform in [0, n) without modulo bias; 0 when n is 0.
    std::uint32_t NextUInt(std::uint32_t n);

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform in [min, max): max is excluded; min when they are equal; (max, min] when max < min.
    int Range(int min, int max);

    Vector3 OnUnitSphere();
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    // Uniformly distributed rotation.
    Quaternion Rotation();

private:
    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

} // namespace Runtime
