#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Collision.h"

#include <string>
#include <vector>

// Sits on the car's collider object and passes on contacts with colliders bearing one of its tags
// (walls are "Obstacle"); everything else is ignored by the whole collision chain.
class CollisionDetector : public Runtime::Component
{
public:
    CollisionDetector() = default;
    explicit CollisionDetector(std::vector<std::string> tags) : _tags(std::move(tags)) {}

    Runtime::Event<const Runtime::Collision&> OnCollisionEntered;
    Runtime::Event<const Runtime::Collision&> OnCollisionExited;

    bool InCollision() const { return !_currentCollisionColliders.empty(); }
    void SetTags(std::vector<std::string> tags) { _tags = std::move(tags); }

    void Awake() override;
    void OnCollisionEnter(const Runtime::Collision& collision) override;
    void OnCollisionExit(const Runtime::Collision& collision) override;

private:
    std::vector<std::string> _tags;
    // One entry per matching tag of a contact, so a collider listed twice needs two exits.
    std::vector<Runtime::Ref<Runtime::Collider>> _currentCollisionColliders;
};
