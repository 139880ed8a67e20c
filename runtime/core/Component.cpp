/*
 * Moves a component through its lifecycle and forwards name, tag and transform queries to the
 * owning GameObject. Flags guard each transition, so repeated calls do nothing: WakeUp must
 * precede Activate, Activate and Deactivate join and leave the world's live list, and
 * RunDestroyCallbacks ends the component for good. Routines sit in a list per component, which is
 * registered with the world when the first one starts.
 */
#include "runtime/core/Component.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/detail/World.h"

namespace Runtime
{

Component::~Component()
{
    // Normally already off the live list (OnDisable ran); a component torn down with its scene
    // without callbacks must not leave a dangling entry either.
    if (_live)
        detail::World::Get().RemoveLive(*this);
    if (_routineOwnerIndex >= 0)
        detail::World::Get().RemoveRoutineOwner(*this);
}

Transform& Component::GetTransform() const
{
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const
{
    return _gameObject->Name();
}

void Component::SetName(std::string name)
{
    _gameObject->SetName(std::move(name));
}

const std::string& Component::Tag() const
{
    return _gameObject->Tag();
}

bool Component::CompareTag(std::string_view tag) const
{
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before waking or after destruction only the flag changes. WakeUp does not read it, so a
    // disabled component still gets Awake.
    if (!_awoken || _destroyed)
        return;
    if (enabled)
        Activate();
    else
        Deactivate();
}

void Component::WakeUp()
{
    if (_awoken || _destroyed)
        return;
    _awoken = true;
    Awake();
}

void Component::Activate()
{
    if (_live || !_enabled || !_awoken || _destroyPending || !_gameObject->ActiveInHierarchy())
        return;
    // Set before OnEnable, so a SetEnabled(false) made inside that callback finds a live component
    // and deactivates it.
    _live = true;
    detail::World& world = detail::World::Get();
    world.AddLive(*this);
    if (!_started)
        world.PendingStart.emplace_back(*this);
    OnEnable();
}

void Component::Deactivate()
{
    if (!_live)
        return;
    _live = false;
    detail::World::Get().RemoveLive(*this);
    OnDisable();
}

void Component::RunDestroyCallbacks()
{
    if (_destroyed)
        return;
    // Runs while _destroyed is still false, so a live component leaves the list and gets OnDisable
    // ahead of OnDestroy.
    Deactivate();
    _routines.StopAll();
    // Set before OnDestroy, so a nested call returns early and StartRoutine is refused inside the
    // callback.
    _destroyed = true;
    if (_awoken)
        OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!_gameObject->ActiveInHierarchy() || _destroyed)
    {
        // As game code expects: inactive objects cannot run routines.
        Log::Warning("Routine not started: '" + Name() + "' is inactive or destroyed");
        return {};
    }
    if (_routineOwnerIndex < 0)
        detail::World::Get().AddRoutineOwner(*this);
    const uint64_t id = _routines.Start(std::move(routine));
    return RoutineHandle(Ref<Object>(*this), id);
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    // A handle from another component is ignored; its id is not looked up in this list.
    if (handle.Owner() == this)
        _routines.Stop(handle.Id());
}

void Component::StopAllRoutines()
{
    _routines.StopAll();
}

bool Component::IsRoutineRunning(const RoutineHandle& handle) const
{
    return handle.Owner() == this && _routines.IsRunning(handle.Id());
}

} // namespace Runtime
