#pragma once

#include "runtime/physics/detail/PhysicsWorld.h"

#include <array>
#include <memory>
#include <vector>

namespace Runtime
{
class Collider;
class Rigidbody;
} // namespace Runtime

namespace Runtime::detail
{

// The current engine's physics scene: one world shared by every loaded scene of that engine, the enabled
// bodies and colliders in it, transform sync both ways and delivery of contact callbacks. Main thread only.
// When the last body and collider leave, the world is dropped and the next one starts fresh, so two
// runs of the same scene step identically.
class PhysicsScene
{
public:
    // The current engine's; with no engine, a logged error and std::logic_error.
    static PhysicsScene& Get();
    // Made by the engine that owns it (Engine::State).
    PhysicsScene() = default;

    PhysicsWorld& World();
    bool HasWorld() const { return _world != nullptr; }

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Takes a disabled collider out of the world; a static one keeps its record for a cheap return.
    void Park(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A body's Transform was set through the body: teleport now rather than at the next step.
    void PushPose(Rigidbody& body);

    // Pushes moved transforms in, steps, writes dynamic bodies back. Contact changes wait for Deliver.
    void Step(float dt);
    // Delivers queued contact changes to the components of both sides. Handlers may add, remove or
    // change colliders and bodies; changes they cause are delivered in the same pass.
    void Deliver();

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

    size_t BodyCount() const { return _bodies.size(); }
    size_t StaticColliderCount() const { return _statics.size(); }

private:
    void SyncIn();
    void WriteBack();
    void DropWorldIfEmpty();
    Rigidbody* FindBody(const Collider& collider) const;
    void Dispatch(const ContactEvent& event);

    std::unique_ptr<PhysicsWorld> _world;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> _ignored{};
    bool _queriesHitTriggers = true;
    bool _delivering = false;
    // In the order they entered the world.
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _statics;
    std::vector<Collider*> _stale;
};

} // namespace Runtime::detail
