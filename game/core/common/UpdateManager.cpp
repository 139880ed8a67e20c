/*
 * Keeps borrowed pointers in the singleton's vector and steps them in order; the static calls
 * reach that list through the instance, so Add does nothing when there is none.
 */
#include "game/core/common/UpdateManager.h"

#include <algorithm>

namespace Hollowpine::Core::Common
{

void UpdateManager::Awake()
{
    _updatables.reserve(InitialCapacity);
    SingletonComponent::Awake();
    if (IsInstance())
        DontDestroyOnLoad();
}

void UpdateManager::Add(IUpdatable& updatable)
{
    if (UpdateManager* manager = Instance())
        manager->_updatables.push_back(&updatable);
}

void UpdateManager::Remove(IUpdatable& updatable)
{
    // Asked first because Instance() could create a manager just to search an empty list.
    if (!IsCreated())
        return;
    std::vector<IUpdatable*>& list = Instance()->_updatables;
    auto it = std::find(list.begin(), list.end(), &updatable);
    if (it != list.end())
        list.erase(it);
}

void UpdateManager::Update()
{
    // The count is read again on every step: items added during the pass run in it.
    for (size_t i = 0; i < _updatables.size(); ++i)
        _updatables[i]->ManagedUpdate();
}

void UpdateManager::FixedUpdate()
{
    // An index stays valid when an Add reallocates the vector; an iterator would not.
    for (size_t i = 0; i < _updatables.size(); ++i)
        _updatables[i]->ManagedFixedUpdate();
}

} // namespace Hollowpine::Core::Common
