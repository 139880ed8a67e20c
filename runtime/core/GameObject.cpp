/*
 * Keeps an object's components, active state and pending destruction in step with the world. The
 * Transform is added first and stays at index 0, so loops over the other components start at 1.
 * Active and destroy-pending states are cached per object and pushed down through the child
 * transforms, each object reading its parent's cached value. Destroy only marks and queues in the
 * world, so nothing is deleted while the caller is still using it.
 */
#include "runtime/core/GameObject.h"

#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/core/detail/World.h"

namespace Runtime
{

GameObject::GameObject(PassKey, Scene& scene, std::string name) : Object(std::move(name)), _scene(&scene)
{
    auto transform = std::unique_ptr<Transform>(new Transform());
    _transform = transform.get();
    _transform->_gameObject = this;
    // The Transform bypasses Attach and its awake request, so it is marked here as already awake.
    _transform->_awoken = true;
    _components.push_back(std::move(transform));
}

bool GameObject::VisualsUpdate()
{
    return detail::World::Get().UpdateVisuals;
}

GameObject::~GameObject()
{
    // Components go last-added first; the Transform, added first, goes last.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    // On an inactive object no request is made yet; RefreshActive makes it when the object becomes
    // active.
    if (_activeInHierarchy && !_destroyPending)
        detail::World::Get().RequestAwake(added);
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
    {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0..31 (object '" + Name() + "')");
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
}

// Combines this object's own flag with its parent's cached state, so parents must be refreshed
// before children. An unchanged result ends the walk: a child with _activeSelf false stays
// inactive when its parent turns on, and its subtree is not visited.
void GameObject::RefreshActive()
{
    const Transform* parent = _transform->Parent();
    const bool active = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (active == _activeInHierarchy)
        return;
    _activeInHierarchy = active;
    detail::World& world = detail::World::Get();
    // Callbacks may change the hierarchy again: stop as soon as this object's state is not ours.
    for (size_t i = 1; i < _components.size() && _activeInHierarchy == active; ++i)
    {
        Component& component = *_components[i];
        if (component._destroyed)
            continue;
        if (active)
        {
            if (!component._awoken)
                world.RequestAwake(component);
            else
                component.Activate();
        }
        else
        {
            component.Deactivate();
            // Deactivate returns early for a disabled component, whose routines may still be
            // running, so they are stopped separately.
            component._routines.StopAll();
        }
    }
    for (size_t i = 0; i < _transform->ChildCount() && _activeInHierarchy == active; ++i)
        _transform->GetChild(i).GetGameObject().RefreshActive();
}

void GameObject::DestroyComponentNow(Component& component)
{
    // Starting at 1 means the Transform can never be removed here.
    for (size_t i = 1; i < _components.size(); ++i)
    {
        if (_components[i].get() != &component)
            continue;
        component.RunDestroyCallbacks();
        // Callbacks may have added components: find it again.
        for (size_t j = 1; j < _components.size(); ++j)
        {
            if (_components[j].get() == &component)
            {
                _components.erase(_components.begin() + static_cast<std::ptrdiff_t>(j));
                return;
            }
        }
        return;
    }
}

template <class F> void GameObject::SendToComponents(F&& send)
{
    // The count is fixed up front so components added by a handler miss this message; the second
    // bound in the loop covers components removed by one.
    const size_t count = _components.size();
    for (size_t i = 1; i < count && i < _components.size(); ++i)
    {
        Component& component = *_components[i];
        // Only waking and destruction are checked, so a disabled component that has woken still
        // receives the message.
        if (!component._destroyed && component._awoken)
            send(component);
    }
}

void GameObject::SendCollisionEnter(const Collision& collision)
{
    SendToComponents([&](Component& c) { c.OnCollisionEnter(collision); });
}

void GameObject::SendCollisionStay(const Collision& collision)
{
    SendToComponents([&](Component& c) { c.OnCollisionStay(collision); });
}

void GameObject::SendCollisionExit(const Collision& collision)
{
    SendToComponents([&](Component& c) { c.OnCollisionExit(collision); });
}

void GameObject::SendTriggerEnter(Collider& other)
{
    SendToComponents([&](Component& c) { c.OnTriggerEnter(other); });
}

void GameObject::SendTriggerStay(Collider& other)
{
    SendToComponents([&](Component& c) { c.OnTriggerStay(other); });
}

void GameObject::SendTriggerExit(Collider& other)
{
    SendToComponents([&](Component& c) { c.OnTriggerExit(other); });
}

GameObject* GameObject::Find(std::string_view name)
{
    const size_t slash = name.find('/');
    // For "A/B/C" this is "A", and the rest, "B/C", is resolved below from that object's
    // Transform. Without a slash the position is npos and substr keeps the whole name.
    const std::string_view first = name.substr(0, slash);
    GameObject* found = nullptr;
    SceneManager::ForEachGameObject(
        [&](GameObject& go)
        {
            if (!go.ActiveInHierarchy() || go.Name() != first)
                return true;
            if (slash == std::string_view::npos)
            {
                found = &go;
                return false;
            }
            // If the path is missing or its target inactive, the search moves on, since another
            // object may share the first name.
            if (Transform* t = go.GetTransform().Find(name.substr(slash + 1));
                t && t->GetGameObject().ActiveInHierarchy())
            {
                found = &t->GetGameObject();
                return false;
            }
            return true;
        });
    return found;
}

void GameObject::RefreshDestroyPending()
{
    const Transform* parent = _transform->Parent();
    // _destroyQueued records a request made on this object itself, while _destroyPending also
    // covers one made on an ancestor.
    _destroyPending = _destroyQueued || (parent && parent->GetGameObject()._destroyPending);
    for (size_t i = 0; i < _transform->ChildCount(); ++i)
        _transform->GetChild(i).GetGameObject().RefreshDestroyPending();
}

void Destroy(GameObject& gameObject)
{
    // Tests the object's own request, not _destroyPending, so a child already pending through its
    // parent can still be queued itself.
    if (gameObject._destroyQueued)
        return;
    // The children stop updating now too; they are destroyed with their parent.
    gameObject._destroyQueued = true;
    gameObject.RefreshDestroyPending();
    detail::World::Get().DestroyObjects.emplace_back(gameObject);
}

void Destroy(Component& component)
{
    // The object holds a raw pointer to its Transform and uses it for every hierarchy walk, so the
    // two must go together.
    if (dynamic_cast<Transform*>(&component))
    {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject ('" +
                   component.Name() + "')");
        return;
    }
    if (component._destroyPending)
        return;
    // Blocks any later Activate and a second queueing. No callback runs in this call; a live
    // component stays live until it is deactivated.
    component._destroyPending = true;
    detail::World::Get().DestroyComponents.emplace_back(component);
}

void Destroy(GameObject& gameObject, float delaySeconds)
{
    // Zero and negative delays take the direct path. Otherwise the due time is absolute: a 2.5 s
    // delay asked for at 10 s is stored as 12.5, and the object is not marked pending by this
    // call.
    if (delaySeconds <= 0.0f)
        return Destroy(gameObject);
    detail::World::Get().DelayedDestroys.push_back(
        {Ref<Object>(gameObject), Time::SecondsAsDouble() + delaySeconds});
}

void Destroy(Component& component, float delaySeconds)
{
    if (delaySeconds <= 0.0f)
        return Destroy(component);
    // Objects and components share one delayed list through a Ref to their common Object base.
    detail::World::Get().DelayedDestroys.push_back(
        {Ref<Object>(component), Time::SecondsAsDouble() + delaySeconds});
}

} // namespace Runtime
