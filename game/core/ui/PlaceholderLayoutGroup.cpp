/*
 * Copies slot positions to items by child index, at Awake and whenever Update sees a different
 * item count. Swapping or reordering items at the same count goes unnoticed, so that needs a call
 * to Refresh.
 */
#include "game/core/ui/PlaceholderLayoutGroup.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"

namespace Hollowpine::Core::UI
{

void PlaceholderLayoutGroup::Awake()
{
    if (Runtime::Transform* placeholders = _placeholdersParent.Get())
        placeholders->GetGameObject().SetActive(false);
    Refresh();
}

void PlaceholderLayoutGroup::Update()
{
    if (const Runtime::Transform* objects = _objectsParent.Get())
        if (static_cast<int>(objects->ChildCount()) != _lastChildrenCount)
            Refresh();
}

void PlaceholderLayoutGroup::Refresh()
{
    Runtime::Transform* placeholders = _placeholdersParent.Get();
    Runtime::Transform* objects = _objectsParent.Get();
    // Returns before the count is stored, so Update tries again until both parents are set.
    if (!placeholders || !objects)
        return;
    // The count is remembered either way, so a missing placeholder is reported once per change.
    _lastChildrenCount = static_cast<int>(objects->ChildCount());
    if (placeholders->ChildCount() < objects->ChildCount())
    {
        Runtime::Log::Error("Wrong number of children! Add another placeholder or remove some child!");
        // No item is moved, not even those that have a slot.
        return;
    }
    // World positions, so the two parents needn't share a place or scale; spare slots are ignored.
    for (size_t i = 0; i < objects->ChildCount(); ++i)
        objects->GetChild(i).SetPosition(placeholders->GetChild(i).Position());
}

} // namespace Hollowpine::Core::UI
