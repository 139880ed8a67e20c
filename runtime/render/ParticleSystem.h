#pragma once

#include "runtime/math/AnimationCurve.h"
#include "runtime/math/Color.h"
#include "runtime/math/Random.h"
#include "runtime/math/Vector3.h"
#include "runtime/render/Gradient.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Renderer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Runtime
{

struct Particle
{
    // In the system's simulation space (world, or the emitter's local axes).
    Vector3 position;
    Vector3 velocity;
    Color startColor = Color::White();
    float startSize = 1.0f;
    float startLifetime = 1.0f;
    float remainingLifetime = 0.0f;
};

enum class ParticleSimulationSpace
{
    Local,
    World,
};

enum class ParticleShape
{
    // Along the emitter's forward axis, spread by the cone angle, from a disc of the shape radius.
    Cone,
    // Outwards in every direction from a sphere of the shape radius.
    Sphere,
};

// A range a value is drawn from for each new particle (min == max for a constant).
struct ParticleRange
{
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// CPU particles drawn as camera-facing quads. The pool is sized to MaxParticles once, at Awake in
// runs that update the picture, else at the first emission (most never emit there); emitting,
// simulating and drawing reuse it (no allocation per frame). Simulation runs in Update with scaled
// time, also headless (other components read and move particles); the quality level caps how many
// may live (QualityLevel::particleBudget). Uses material 0 (a "Particles/..." shader) with _TintColor.
class ParticleSystem final : public Renderer
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    ParticleSystem();

    void Awake() override;
    void Update() override;

    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    // Each particle picks a colour between the two (equal for a constant).
    Color startColorMin = Color::White();
    Color startColorMax = Color::White();
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;
    float shapeRadius = 1.0f;
    // Over lifetime (0 at birth, 1 at death): colour multiplier and size multiplier.
    std::optional<Gradient> colorOverLifetime;
    std::optional<AnimationCurve> sizeOverLifetime;

    void SetStartColor(Color color)
    {
        startColorMin = color;
        startColorMax = color;
    }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);
    void SetRandomSeed(uint64_t seed) { _random = Random(seed); }

    void Play();
    // Stops emitting; living particles play out unless `clear`.
    void Stop(bool clear = false);
    void Pause() { _paused = true; }
    void Clear() { _alive = 0; }
    // Advances by `seconds` at once (in steps of at most 1/30 s), playing first; with `restart`,
    // from a fresh start.
    void Simulate(float seconds, bool restart = false);
    // Spawns `count` particles now (bursts, confetti), emitting or not.
    void Emit(int count);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsEmitting() const { return _playing && !_paused && emissionEnabled; }
    // Playing or with particles left.
    bool IsAlive() const { return _playing || _alive > 0; }
    int ParticleCount() const { return static_cast<int>(_alive); }
    float Time() const { return _time; }

    // Copies living particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the first `count` living particles (count may drop some).
    void SetParticles(std::span<const Particle> particles);
    // Living particles, for reading and moving in place.
    std::span<Particle> Particles() { return {_particles.data(), _alive}; }

    Bounds WorldBounds() const override;
    void CollectDraws(detail::DrawCollector& collector, const Camera& camera) override;

private:
    void Step(float dt);
    void Spawn();
    size_t Capacity() const;
    // Sizes the pool and the quad buffers to MaxParticles, once.
    void EnsurePool();

    int _maxParticles = 0;
    bool _pooled = false;
    std::vector<Particle> _particles;
    size_t _alive = 0;
    Random _random;
    float _time = 0.0f;
    float _emitDebt = 0.0f;
    bool _playing = false;
    bool _paused = false;
    Mesh _mesh{"Particles"};
};

} // namespace Runtime
