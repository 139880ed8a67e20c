/*
 * Supplies one shared template whose factory builds a root carrying CollisionSparks and a child
 * carrying the particle emitter. The component gets the emitter and the full emission rate, so the
 * rate is set there and not on the emitter here.
 */
#include "content/templates/CollisionSparksTemplate.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/math/Quaternion.h"
#include "runtime/render/ParticleSystem.h"

using namespace Runtime;

namespace
{
// At full strength that makes about 15 sparks a burst.
constexpr int FullRate = 30; // sparks per second at full strength, over the effect's half second

CollisionSparks& Build()
{
    Scene& scene = SceneManager::GetActiveScene();
    GameObject& go = scene.CreateGameObject("CollisionSparks");
    // Cones emit along forward; tipped so the sparks fly along the effect's up axis.
    GameObject& emitter = scene.CreateGameObject("Particles");
    emitter.GetTransform().SetParent(&go.GetTransform(), false);
    // The turn is on the child, so the root's rotation stays free to aim the effect: its up axis
    // is where the sparks go.
    emitter.GetTransform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto& particles = emitter.AddComponent<ParticleSystem>();
    // Keeps a new effect quiet until it is told to play, so no Stop call is needed here.
    particles.playOnAwake = false;
    particles.looping = false;
    particles.duration = 0.5f;
    particles.startLifetime = ParticleRange(0.2f, 0.45f);
    particles.startSpeed = ParticleRange(4.0f, 9.0f);
    particles.startSize = ParticleRange(0.04f, 0.09f);
    particles.startColorMin = Color(1.0f, 0.55f, 0.1f, 1.0f);
    particles.startColorMax = Color(1.0f, 0.9f, 0.5f, 1.0f);
    particles.gravityModifier = 1.0f;
    particles.simulationSpace = ParticleSimulationSpace::World;
    particles.shape = ParticleShape::Cone;
    particles.shapeAngle = 35.0f;
    particles.shapeRadius = 0.05f;
    // Sparks live at most 0.45 seconds, so about 14 are alive at once at full rate and the cap
    // leaves room to spare.
    particles.SetMaxParticles(FullRate);
    return go.AddComponent<CollisionSparks>(particles, FullRate);
}
} // namespace

Hollowpine::Core::Architecture::ObjectTemplateRef<CollisionSparks> CollisionSparksTemplate()
{
    // Made on the first call and kept. It holds no scene: Build asks for the active one at each
    // instantiation, so the template stays usable after a scene change.
    static const auto sparksTemplate = Hollowpine::Core::Architecture::MakeObjectTemplate<CollisionSparks>(
        "CollisionSparks",
        []() -> CollisionSparks&
        {
            return Instantiate([]() -> CollisionSparks& { return Build(); });
        });
    return sparksTemplate;
}
