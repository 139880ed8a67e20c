/*
 * Keeps Collider and Rigidbody components in step with a PhysicsWorld that is built on demand and
 * dropped when empty. Register and Unregister tie components to world ids and file them in
 * _bodies, _statics or a body's own list. Step pushes changed transforms in, advances the world
 * and writes body poses back; contact events wait in the world until Deliver hands them to the
 * game objects. Handlers may remove colliders during delivery, so the _delivering flag keeps the
 * world alive and stops nested passes.
 */
#include "runtime/physics/detail/PhysicsScene.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/Rigidbody.h"

#include <algorithm>

namespace Runtime::detail
{
namespace
{

// A collider that is not in the list is fine; callers rely on that for _stale.
void Erase(std::vector<Collider*>& list, const Collider* collider)
{
    const auto it = std::find(list.begin(), list.end(), collider);
    if (it != list.end())
    {
        list.erase(it);
    }
}

bool SamePose(const Pose& a, Vector3 position, Quaternion rotation)
{
    return a.position == position && a.rotation == rotation;
}

} // namespace

PhysicsScene& PhysicsScene::Get()
{
    return Engine::CurrentState<PhysicsScene>();
}

// The settings live in the scene because the world can be dropped and built again; each new world
// gets them replayed. A reference from here must not be used after a call that may drop the world.
PhysicsWorld& PhysicsScene::World()
{
    if (!_world)
    {
        _world = std::make_unique<PhysicsWorld>();
        _world->SetGravity(_gravity);
        for (int a = 0; a < 32; ++a)
        {
            // Starting at a is enough, as SetLayersCollide always writes both halves of the table.
            for (int b = a; b < 32; ++b)
            {
                if ((_ignored[a] >> b) & 1u)
                {
                    _world->SetLayersCollide(a, b, false);
                }
            }
        }
    }
    return *_world;
}

void PhysicsScene::SetGravity(Vector3 gravity)
{
    _gravity = gravity;
    if (_world)
    {
        _world->SetGravity(gravity);
    }
}

bool PhysicsScene::LayersCollide(int a, int b) const
{
    return !((_ignored[a & 31] >> (b & 31)) & 1u);
}

void PhysicsScene::SetLayersCollide(int a, int b, bool collide)
{
    a &= 31;
    b &= 31;
    // Ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in row 5, so a lookup gives the same
    // answer in either order.
    _ignored[a] = collide ? (_ignored[a] & ~(1u << b)) : (_ignored[a] | (1u << b));
    _ignored[b] = collide ? (_ignored[b] & ~(1u << a)) : (_ignored[b] | (1u << a));
    if (_world)
    {
        _world->SetLayersCollide(a, b, collide);
    }
}

// Starts at the collider's own object and climbs, so the nearest body wins. Bodies not yet in the
// world, or already out of it, are passed over, which lets colliders change hands in the Rigidbody
// overloads of Register and Unregister.
Rigidbody* PhysicsScene::FindBody(const Collider& collider) const
{
    for (Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent())
    {
        if (Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
            body != nullptr && body->InWorld())
        {
            return body;
        }
    }
    return nullptr;
}

void PhysicsScene::Register(Collider& c)
{
    if (c.InWorld() || !c._wanted)
    {
        return;
    }
    Rigidbody* body = FindBody(c);
    const Transform& t = c.GetTransform();
    if (c._parked != PhysicsWorld::None)
    {
        const PhysicsWorld::Id parked = c._parked;
        c._parked = PhysicsWorld::None;
        // A parked collider is switched back on only as a static one with unchanged layer and
        // scale, since those were fixed when it was added. Otherwise the parked one is removed and
        // a new one is built below.
        if (body == nullptr && c.GetGameObject().Layer() == c._layer && t.LossyScale() == c._scale &&
            World().SetColliderEnabled(parked, true))
        {
            c._id = parked;
            // The object may have moved while its collider was parked.
            c._pose = {t.Position(), t.Rotation()};
            World().SetColliderPose(parked, c._pose);
            _statics.push_back(&c);
            return;
        }
        World().RemoveCollider(parked);
    }
    ColliderDesc desc = c.DescribeShape();
    desc.center = c._center;
    desc.isTrigger = c._isTrigger;
    desc.friction = c._friction;
    desc.bounciness = c._bounciness;
    desc.layer = c.GetGameObject().Layer();
    desc.scale = t.LossyScale();
    const Pose pose{t.Position(), t.Rotation()};
    Pose local;
    if (body != nullptr)
    {
        const Transform& bt = body->GetTransform();
        const Quaternion inverse = Quaternion::Inverse(bt.Rotation());
        // Expresses the collider in the body's frame, without scale. An unrotated body at (10, 0,
        // 0) and a collider at (12, 1, 0) give (2, 1, 0).
        local = {inverse * (pose.position - bt.Position()), inverse * pose.rotation};
    }
    const PhysicsWorld::Id id =
        World().AddCollider(&c, desc, pose, body != nullptr ? body->_id : PhysicsWorld::None, local);
    if (id == PhysicsWorld::None)
    {
        Log::Warning("physics: collider on \"" + c.GetGameObject().Name() +
                     "\" has no valid shape; left out");
        // World() may have created the world just for this failed attempt.
        DropWorldIfEmpty();
        return;
    }
    c._id = id;
    c._body = body;
    // SyncIn compares against these values to notice later changes.
    c._pose = pose;
    c._scale = desc.scale;
    c._layer = desc.layer;
    if (body != nullptr)
    {
        body->_colliders.push_back(&c);
    }
    else
    {
        _statics.push_back(&c);
    }
}

// Disables a static collider but keeps it in the world, so that Register can bring it back without
// building the shape again. One that belongs to a body, or that the world will not disable, is
// unregistered instead.
void PhysicsScene::Park(Collider& c)
{
    if (!c.InWorld() || c._body != nullptr || !World().SetColliderEnabled(c._id, false))
    {
        Unregister(c);
        return;
    }
    c._parked = c._id;
    c._id = PhysicsWorld::None;
    Erase(_statics, &c);
    Erase(_stale, &c);
    // Exits caused by the removal go out now, while both sides still exist.
    Deliver();
}

// Handles a parked collider as well as a live one. A parked one has no live id, so it ends at the
// InWorld check.
void PhysicsScene::Unregister(Collider& c)
{
    if (c._parked != PhysicsWorld::None)
    {
        if (_world)
        {
            _world->RemoveCollider(c._parked);
        }
        c._parked = PhysicsWorld::None;
        DropWorldIfEmpty();
    }
    if (!c.InWorld())
    {
        return;
    }
    World().RemoveCollider(c._id);
    // Cleared before Deliver runs, so Dispatch skips this collider while the other side still
    // hears the exit.
    c._id = PhysicsWorld::None;
    if (c._body != nullptr)
    {
        Erase(c._body->_colliders, &c);
    }
    else
    {
        Erase(_statics, &c);
    }
    Erase(_stale, &c);
    c._body = nullptr;
    // Exits caused by the removal go out now, while both sides still exist.
    Deliver();
    DropWorldIfEmpty();
}

void PhysicsScene::Register(Rigidbody& b)
{
    if (b.InWorld())
    {
        return;
    }
    const Transform& t = b.GetTransform();
    b._pose = {t.Position(), t.Rotation()};
    b._id = World().AddBody(&b, b._desc, b._pose);
    b._moved = false;
    _bodies.push_back(&b);
    if (!b._desc.isKinematic)
    {
        // Restores the velocities that Unregister saved, so a body taken out and put back keeps
        // moving.
        World().SetVelocity(b._id, b._velocity);
        World().SetAngularVelocity(b._id, b._angularVelocity);
    }
    // Colliders that now belong to this body move over to it.
    std::vector<Collider*> candidates = _statics;
    // Works on a copy, because moving a collider changes _statics and the bodies' lists. Colliders
    // of other bodies are included since the new body may sit between them and a body further up.
    for (Rigidbody* other : _bodies)
    {
        candidates.insert(candidates.end(), other->_colliders.begin(), other->_colliders.end());
    }
    for (Collider* c : candidates)
    {
        if (c->_body != &b && FindBody(*c) == &b)
        {
            Unregister(*c);
            Register(*c);
        }
    }
}

void PhysicsScene::Unregister(Rigidbody& b)
{
    if (!b.InWorld())
    {
        return;
    }
    // Has to be read while the body still exists in the world.
    b._velocity = World().Velocity(b._id);
    b._angularVelocity = World().AngularVelocity(b._id);
    // Copied because each Unregister erases from b._colliders, and the same colliders are needed
    // again below.
    const std::vector<Collider*> colliders = b._colliders;
    for (Collider* c : colliders)
    {
        Unregister(*c);
    }
    World().RemoveBody(b._id);
    // Without an id the body is no longer found by FindBody, so the colliders registered below
    // cannot return to it.
    b._id = PhysicsWorld::None;
    _bodies.erase(std::find(_bodies.begin(), _bodies.end(), &b));
    // Colliders still enabled fall back to a body further up, or become static.
    for (Collider* c : colliders)
    {
        Register(*c);
    }
    DropWorldIfEmpty();
}

// Places the body at its transform at once and cancels a pending move target.
void PhysicsScene::PushPose(Rigidbody& b)
{
    if (!b.InWorld())
    {
        return;
    }
    const Transform& t = b.GetTransform();
    b._pose = {t.Position(), t.Rotation()};
    b._moved = false;
    World().SetBodyPose(b._id, b._pose);
}

void PhysicsScene::SyncIn()
{
    PhysicsWorld& world = World();
    for (Rigidbody* b : _bodies)
    {
        const Transform& t = b->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        // A difference means the transform was changed from outside since the last sync, so the
        // body is placed there directly. This precedes MoveBody, so a move starts from the new
        // pose.
        if (!SamePose(b->_pose, position, rotation))
        {
            b->_pose = {position, rotation};
            world.SetBodyPose(b->_id, b->_pose);
        }
        if (b->_moved)
        {
            world.MoveBody(b->_id, b->_moveTarget);
        }
        for (Collider* c : b->_colliders)
        {
            // Layer and scale are fixed when a collider is added, so a change means adding it
            // again. It is only noted here, as doing it now would alter the lists being walked.
            if (c->GetGameObject().Layer() != c->_layer || !(c->GetTransform().LossyScale() == c->_scale))
            {
                _stale.push_back(c);
            }
        }
    }
    for (Collider* c : _statics)
    {
        const Transform& t = c->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        if (!SamePose(c->_pose, position, rotation))
        {
            c->_pose = {position, rotation};
            world.SetColliderPose(c->_id, c->_pose);
        }
        if (c->GetGameObject().Layer() != c->_layer || !(t.LossyScale() == c->_scale))
        {
            _stale.push_back(c);
        }
    }
    while (!_stale.empty())
    {
        Collider* c = _stale.back();
        // Taken off before Unregister, which itself erases from _stale.
        _stale.pop_back();
        Unregister(*c);
        Register(*c);
    }
}

void PhysicsScene::WriteBack()
{
    for (Rigidbody* b : _bodies)
    {
        // A kinematic body without a move target is led by its transform, so there is nothing to
        // write back.
        if (b->_desc.isKinematic && !b->_moved)
        {
            continue;
        }
        b->_moved = false;
        const Pose pose = _world->BodyPose(b->_id);
        Transform& t = b->GetTransform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        // Read back from the transform rather than copied from pose, because the trip through a
        // parent's space can round the values. SyncIn would otherwise take that rounding for a
        // move made by the game.
        b->_pose = {t.Position(), t.Rotation()};
    }
}

// Does nothing without a world. Events from the step stay queued until Deliver is called.
void PhysicsScene::Step(float dt)
{
    if (!_world)
    {
        return;
    }
    SyncIn();
    _world->Step(dt);
    WriteBack();
}

void PhysicsScene::DropWorldIfEmpty()
{
    // Deliver holds a reference to the world's event list, so the world must outlive the pass;
    // Deliver calls this again once it is done.
    if (_world && !_delivering && _world->Empty())
    {
        _world.reset();
    }
}

// A nested call from a handler returns at once, and the outer loop picks up the events it left.
void PhysicsScene::Deliver()
{
    if (_delivering || !_world)
    {
        return;
    }
    _delivering = true;
    std::vector<ContactEvent>& events = _world->Events();
    // Handlers may append (by removing colliders); those are delivered in this same pass.
    for (size_t i = 0; i < events.size(); ++i)
    {
        // Copied because a handler may append to the list, and growth would move the elements.
        const ContactEvent event = events[i];
        Dispatch(event);
    }
    events.clear();
    _delivering = false;
    DropWorldIfEmpty();
}

namespace
{

// Events are stored from side A's view, so side B gets vectors reversed: an impulse of (0, 5, 0)
// reads (0, -5, 0) there.
Collision MakeCollision(const ContactEvent& e, bool sideA)
{
    Collider* self = static_cast<Collider*>(sideA ? e.colliderA : e.colliderB);
    Collider* other = static_cast<Collider*>(sideA ? e.colliderB : e.colliderA);
    Rigidbody* otherBody = static_cast<Rigidbody*>(sideA ? e.bodyB : e.bodyA);
    const float sign = sideA ? 1.0f : -1.0f;
    Collision c;
    c.collider = other;
    c.rigidbody = otherBody;
    // The other side is named by its body's object if it has one, else by the collider's own.
    c.gameObject = otherBody != nullptr ? &otherBody->GetGameObject() : &other->GetGameObject();
    c.transform = &c.gameObject->GetTransform();
    c.impulse = e.impulse * sign;
    c.relativeVelocity = e.relativeVelocity * sign;
    c.contactCount = e.contactCount;
    for (int i = 0; i < e.contactCount; ++i)
    {
        ContactPoint& p = c.contacts[static_cast<size_t>(i)];
        p.point = e.contacts[static_cast<size_t>(i)].point;
        p.normal = e.contacts[static_cast<size_t>(i)].normal * sign;
        p.separation = e.contacts[static_cast<size_t>(i)].separation;
        p.thisCollider = self;
        p.otherCollider = other;
    }
    return c;
}

} // namespace

// Tells both sides, and on each side the collider's object and then its body's object.
void PhysicsScene::Dispatch(const ContactEvent& e)
{
    for (const bool sideA : {true, false})
    {
        Collider* self = static_cast<Collider*>(sideA ? e.colliderA : e.colliderB);
        Collider* other = static_cast<Collider*>(sideA ? e.colliderB : e.colliderA);
        Rigidbody* body = static_cast<Rigidbody*>(sideA ? e.bodyA : e.bodyB);
        // A side that has left the world (the cause of a removal exit) hears nothing more.
        if (!self->InWorld())
        {
            continue;
        }
        GameObject* targets[2] = {&self->GetGameObject(), nullptr};
        // A body on the same object as the collider adds no second target, so that object is told
        // once.
        if (body != nullptr && &body->GetGameObject() != targets[0])
        {
            targets[1] = &body->GetGameObject();
        }
        const bool trigger = e.type == ContactEventType::TriggerEnter ||
                             e.type == ContactEventType::TriggerStay ||
                             e.type == ContactEventType::TriggerExit;
        Collision collision;
        if (!trigger)
        {
            collision = MakeCollision(e, sideA);
        }
        for (GameObject* target : targets)
        {
            // Checked just before each send, since an earlier handler may have deactivated the
            // target.
            if (target == nullptr || !target->ActiveInHierarchy())
            {
                continue;
            }
            switch (e.type)
            {
            case ContactEventType::CollisionEnter:
                target->SendCollisionEnter(collision);
                break;
            case ContactEventType::CollisionStay:
                target->SendCollisionStay(collision);
                break;
            case ContactEventType::CollisionExit:
                target->SendCollisionExit(collision);
                break;
            case ContactEventType::TriggerEnter:
                target->SendTriggerEnter(*other);
                break;
            case ContactEventType::TriggerStay:
                target->SendTriggerStay(*other);
                break;
            case ContactEventType::TriggerExit:
                target->SendTriggerExit(*other);
                break;
            }
        }
    }
}

} // namespace Runtime::detail
