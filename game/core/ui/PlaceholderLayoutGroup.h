#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace Hollowpine::Core::UI
{

// Puts each child of one object where the matching child of another (hidden) object is: hand-placed
// slots for a varying number of items. Placed again whenever the number of items changes.
class PlaceholderLayoutGroup : public Runtime::Component
{
public:
    void SetPlaceholdersParent(Runtime::Transform* parent) { _placeholdersParent = parent; }
    void SetObjectsParent(Runtime::Transform* parent) { _objectsParent = parent; }

    void Refresh();

    void Awake() override;
    void Update() override;

private:
    Runtime::Ref<Runtime::Transform> _placeholdersParent;
    Runtime::Ref<Runtime::Transform> _objectsParent;
    int _lastChildrenCount = -1;
};

// The name the game's design gives this component.
using SpecificLayoutGroup = PlaceholderLayoutGroup;

} // namespace Hollowpine::Core::UI
