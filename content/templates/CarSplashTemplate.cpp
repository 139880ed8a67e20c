/*
 * Sets up a short, non-looping water spray under the car and hands it to a CarSplashEffect on the
 * car. The emitter is configured in full and stopped before the effect receives it.
 */
#include "content/templates/CarSplashTemplate.h"

#include "content/support/SoftDotTexture.h"
#include "content/tuning/PlayerCarTuning.h"
#include "game/race/effects/CarSplashEffect.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/math/Quaternion.h"
#include "runtime/render/Gradient.h"
#include "runtime/render/Material.h"
#include "runtime/render/ParticleSystem.h"

#include <memory>

using namespace Runtime;

void CarSplashTemplate(GameObject& car)
{
    GameObject& go = car.GetScene().CreateGameObject("SplashSpray");
    go.GetTransform().SetParent(&car.GetTransform(), false);
    // Between the wheels, at the road; the cone opens up and back over both wheel tracks.
    go.GetTransform().SetLocalPosition(Vector3(0.0f, -PlayerCarTuning::RestHeight + 0.1f, 0.0f));
    // The pitch of -55 lifts the cone's axis 55 degrees above the road and the yaw of 180 turns it
    // towards the tail.
    go.GetTransform().SetLocalRotation(Quaternion::Euler(-55.0f, 180.0f, 0.0f));
    auto& particles = go.AddComponent<ParticleSystem>();
    particles.looping = false;
    particles.duration = 0.35f;
    // At 220 a second for 0.35 seconds a splash makes about 77 drops, just under the cap of 80
    // below; raising the rate or duration means raising the cap too.
    particles.rateOverTime = 220.0f;
    // Drops stay where they were thrown while the car drives on; in local space they would be
    // dragged along with it.
    particles.simulationSpace = ParticleSimulationSpace::World;
    particles.shape = ParticleShape::Cone;
    particles.shapeAngle = 30.0f;
    particles.shapeRadius = PlayerCarTuning::CornerX + 0.2f;
    particles.startSpeed = ParticleRange(3.0f, 7.0f);
    particles.startLifetime = ParticleRange(0.4f, 0.8f);
    particles.startSize = ParticleRange(0.15f, 0.35f);
    particles.gravityModifier = 1.0f;
    particles.startColorMin = Color(0.7f, 0.8f, 0.9f, 0.6f);
    particles.startColorMax = Color(0.95f, 0.97f, 1.0f, 0.85f);
    // White at both ends, so only the alpha changes and each drop keeps its start colour as it
    // fades.
    particles.colorOverLifetime = Gradient::Between(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    particles.SetMaxParticles(80);
    auto material = std::make_shared<Material>("Particles/Alpha Blended");
    material->SetTexture("_MainTex", SoftDotTexture());
    particles.SetSharedMaterial(std::move(material));
    particles.Stop(true); // it came to life playing; a splash starts it
    car.AddComponent<CarSplashEffect>(particles);
}
