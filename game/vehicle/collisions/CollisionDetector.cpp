#include "game/vehicle/collisions/CollisionDetector.h"

#include "runtime/core/GameObject.h"

#include <algorithm>

namespace
{
// Enough for every wall and obstacle a car can touch at once without growing during a race.
constexpr size_t ReservedContacts = 16;
} // namespace

void CollisionDetector::Awake()
{
    _currentCollisionColliders.reserve(ReservedContacts);
}

void CollisionDetector::OnCollisionEnter(const Runtime::Collision& collision)
{
    Runtime::Collider* other = collision.collider;
    if (!other)
        return;
    for (const std::string& tag : _tags)
    {
        if (!other->GetGameObject().CompareTag(tag))
            continue;
        _currentCollisionColliders.emplace_back(other);
        OnCollisionEntered.Raise(collision);
    }
}

void CollisionDetector::OnCollisionExit(const Runtime::Collision& collision)
{
    // A collider destroyed meanwhile reads null; it can no longer end its contact, so drop it.
    std::erase_if(_currentCollisionColliders, [](const Runtime::Ref<Runtime::Collider>& c) { return !c; });
    Runtime::Collider* other = collision.collider;
    auto found = std::find_if(_currentCollisionColliders.begin(), _currentCollisionColliders.end(),
                              [other](const Runtime::Ref<Runtime::Collider>& c) { return c.Get() == other; });
    if (found == _currentCollisionColliders.end())
        return;
    _currentCollisionColliders.erase(found);
    OnCollisionExited.Raise(collision);
}
