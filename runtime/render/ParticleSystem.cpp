/*
 * Simulates particles on the CPU and turns the living ones into quads. The first _alive entries of
 * _particles are the living ones: Spawn appends there, Step ages and moves them and fills gaps
 * from the end, and CollectDraws rebuilds _mesh from them. Step emits while playing and Emit does
 * so on request, both through Spawn, which holds the limit. The pool must be sized before an entry
 * is written, so Spawn and SetParticles call EnsurePool themselves.
 */
#include "runtime/render/ParticleSystem.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/render/Camera.h"
#include "runtime/render/QualitySettings.h"
#include "runtime/render/detail/DrawCollector.h"

#include <algorithm>
#include <cmath>

namespace Runtime
{

namespace
{
constexpr int DEFAULT_MAX_PARTICLES = 1000;
constexpr float GRAVITY = 9.81f;
constexpr float MAX_SIMULATE_STEP = 1.0f / 30.0f;

// Equal ends draw no random number, so a constant range leaves the seeded sequence untouched.
float Pick(Random& random, ParticleRange range)
{
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}
} // namespace

// The seed comes from the instance id, so systems differ; the added 1 keeps id 0 from giving seed
// 0.
ParticleSystem::ParticleSystem() : _random(static_cast<uint64_t>(InstanceId()) * 2654435761u + 1u)
{
    SetMaxParticles(DEFAULT_MAX_PARTICLES);
    SetSharedMaterial(std::make_shared<Material>("Particles/Alpha Blended"));
}

void ParticleSystem::Awake()
{
    // Where the picture updates, size the pool while the scene builds, not in a running race.
    const Engine* engine = Engine::Current();
    if (!engine || engine->Options().updateVisuals)
        EnsurePool();
    if (playOnAwake)
        Play();
}

void ParticleSystem::SetMaxParticles(int count)
{
    _maxParticles = std::max(count, 0);
    if (_pooled)
    {
        // EnsurePool returns at once while the flag is set, so it is cleared first. With 500 alive
        // and a new maximum of 200, the last 300 are dropped.
        _pooled = false;
        EnsurePool();
    }
}

void ParticleSystem::EnsurePool()
{
    if (_pooled)
        return;
    _pooled = true;
    const size_t size = static_cast<size_t>(_maxParticles);
    _particles.resize(size);
    _alive = std::min(_alive, size);
    _mesh.EditVertices().reserve(size * 4);
    _mesh.EditUVs().reserve(size * 4);
    _mesh.EditColors().reserve(size * 4);
    _mesh.EditNormals().reserve(size * 4);
    _mesh.EditIndices().reserve(size * 6);
}

size_t ParticleSystem::Capacity() const
{
    const float budget = std::clamp(QualitySettings::Current().particleBudget, 0.0f, 1.0f);
    const size_t size = static_cast<size_t>(_maxParticles);
    // Rounded up, so a small positive budget still allows one particle: 1000 at 0.25 gives 250, 3
    // at 0.5 gives 2. Spawn alone asks for this, so a lowered budget removes no living particle.
    return std::min(size, static_cast<size_t>(std::ceil(static_cast<float>(size) * budget)));
}

void ParticleSystem::Play()
{
    // Resuming from a pause keeps time and debt, as pausing leaves _playing set.
    if (!_playing)
    {
        _time = 0.0f;
        _emitDebt = 0.0f;
    }
    _playing = true;
    _paused = false;
}

void ParticleSystem::Stop(bool clear)
{
    _playing = false;
    _paused = false;
    if (clear)
        _alive = 0;
}

void ParticleSystem::Simulate(float seconds, bool restart)
{
    if (restart)
    {
        // Cleared so that Play below resets time and debt.
        _playing = false;
        _alive = 0;
    }
    Play();
    while (seconds > 0.0f)
    {
        // 0.05 s becomes one step of 1/30 s and one of about 1/60 s.
        const float dt = std::min(seconds, MAX_SIMULATE_STEP);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Emit(int count)
{
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Update()
{
    if (!_paused && (_playing || _alive > 0))
        Step(Time::DeltaTime());
}

void ParticleSystem::Step(float dt)
{
    if (dt <= 0.0f)
        return;
    if (_playing)
    {
        _time += dt;
        if (emissionEnabled && rateOverTime > 0.0f)
        {
            // Fractions carry over: at rate 10, a step of 0.25 s adds 2.5, spawns two and keeps
            // 0.5. Debt is paid even when Spawn refuses, so a full pool causes no later burst.
            _emitDebt += rateOverTime * dt;
            while (_emitDebt >= 1.0f)
            {
                Spawn();
                _emitDebt -= 1.0f;
            }
        }
        if (_time >= duration)
        {
            // Wrapping keeps the overshoot: 5.02 of 5 becomes 0.02. The floor avoids a remainder
            // by zero, which would be NaN.
            if (looping)
                _time = std::fmod(_time, std::max(duration, 1e-3f));
            else
                _playing = false;
        }
    }
    const Vector3 gravity{0.0f, -GRAVITY * gravityModifier * dt, 0.0f};
    for (size_t i = 0; i < _alive;)
    {
        Particle& p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f)
        {
            // The last living particle takes the dead one's place, and i stays so that it is aged
            // in this step too. Order is not kept.
            p = _particles[--_alive];
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Spawn()
{
    // Capacity is at most _maxParticles, the size EnsurePool gives the pool, so the entry taken
    // below is in range.
    if (_alive >= Capacity())
        return;
    EnsurePool();
    Particle& p = _particles[_alive++];
    Vector3 direction;
    Vector3 position;
    if (shape == ParticleShape::Sphere)
    {
        direction = _random.OnUnitSphere();
        position = direction * (shapeRadius * _random.Value());
    }
    else
    {
        const float angle = _random.Range(0.0f, 2.0f * Mathf::PI);
        // The root spreads starts evenly over the disc: a value of 0.25 gives r = 0.5, and half
        // the radius holds a quarter of the area.
        const float r = std::sqrt(_random.Value());
        const Vector3 radial{std::cos(angle), std::sin(angle), 0.0f};
        position = radial * (shapeRadius * r);
        // Tilt grows with r, from straight ahead at the centre to the full angle at the rim; the
        // clamp stays below 90 degrees, where the tangent has no bound.
        const float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        direction = (Vector3::Forward() + radial * (spread * r)).Normalized();
    }
    const float speed = Pick(_random, startSpeed);
    if (simulationSpace == ParticleSimulationSpace::World)
    {
        // World particles are placed once, at birth, and do not follow the emitter afterwards.
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = t.TransformDirection(direction) * speed;
    }
    else
    {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.startColor = startColorMin == startColorMax
                       ? startColorMin
                       : Color::Lerp(startColorMin, startColorMax, _random.Value());
    p.startSize = Pick(_random, startSize);
    // Kept above zero, since CollectDraws divides by it.
    p.startLifetime = std::max(Pick(_random, startLifetime), 1e-3f);
    p.remainingLifetime = p.startLifetime;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const
{
    const size_t count = std::min(out.size(), _alive);
    std::copy_n(_particles.begin(), count, out.begin());
    return static_cast<int>(count);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles)
{
    EnsurePool();
    // The pool size is the limit here, not the quality budget.
    const size_t count = std::min(particles.size(), _particles.size());
    std::copy_n(particles.begin(), count, _particles.begin());
    _alive = count;
}

Bounds ParticleSystem::WorldBounds() const
{
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    // With no particles the loop below would leave the bounds infinite.
    if (_alive == 0)
        return {toWorld.GetPosition(), Vector3::Zero()};
    Vector3 min = Vector3::PositiveInfinity();
    Vector3 max = Vector3::NegativeInfinity();
    float size = 0.0f;
    for (size_t i = 0; i < _alive; ++i)
    {
        const Vector3 p = local ? toWorld.MultiplyPoint3x4(_particles[i].position) : _particles[i].position;
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
        size = std::max(size, _particles[i].startSize);
    }
    // Size curves may grow a particle: pad generously rather than cull a visible one.
    const Vector3 pad = Vector3::One() * size;
    return Bounds::FromMinMax(min - pad, max + pad);
}

void ParticleSystem::CollectDraws(detail::DrawCollector& collector, const Camera& camera)
{
    const auto& materials = SharedMaterials();
    if (_alive == 0 || materials.empty() || !materials[0])
        return;
    const Transform& view = camera.GetTransform();
    const Vector3 right = view.Right();
    const Vector3 up = view.Up();
    const Vector3 normal = -view.Forward();
    const Matrix4x4& toWorld = GetTransform().LocalToWorldMatrix();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;

    // The Edit calls mark the mesh for upload, and the resizes stay within what EnsurePool
    // reserved.
    auto& vertices = _mesh.EditVertices();
    auto& normals = _mesh.EditNormals();
    auto& uvs = _mesh.EditUVs();
    auto& colors = _mesh.EditColors();
    auto& indices = _mesh.EditIndices();
    vertices.resize(_alive * 4);
    normals.resize(_alive * 4);
    uvs.resize(_alive * 4);
    colors.resize(_alive * 4);
    indices.resize(_alive * 6);
    for (size_t i = 0; i < _alive; ++i)
    {
        const Particle& p = _particles[i];
        // A lifetime of 5 with 2 left gives 0.6.
        const float age = 1.0f - p.remainingLifetime / p.startLifetime;
        Color color = p.startColor;
        if (colorOverLifetime)
            color = color * colorOverLifetime->Evaluate(age);
        float size = p.startSize;
        if (sizeOverLifetime)
            size *= sizeOverLifetime->Evaluate(age);
        const Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const Vector3 r = right * (size * 0.5f);
        const Vector3 u = up * (size * 0.5f);
        const size_t v = i * 4;
        vertices[v] = centre - r - u;
        vertices[v + 1] = centre - r + u;
        vertices[v + 2] = centre + r + u;
        vertices[v + 3] = centre + r - u;
        uvs[v] = {0, 0};
        uvs[v + 1] = {0, 1};
        uvs[v + 2] = {1, 1};
        uvs[v + 3] = {1, 0};
        const Color32 c(color);
        for (size_t k = 0; k < 4; ++k)
        {
            colors[v + k] = c;
            normals[v + k] = normal;
        }
        const uint32_t base = static_cast<uint32_t>(v);
        const size_t at = i * 6;
        indices[at] = base;
        indices[at + 1] = base + 1;
        indices[at + 2] = base + 2;
        indices[at + 3] = base;
        indices[at + 4] = base + 2;
        indices[at + 5] = base + 3;
    }
    _mesh.SetSingleSubMesh();
    // The vertices are already in world space, hence the identity matrix; the emitter's position
    // is passed separately, or the item would sort by the world origin.
    collector.Add(_mesh, 0, *materials[0], Matrix4x4::Identity(), SortingOrder(), toWorld.GetPosition());
}

} // namespace Runtime
