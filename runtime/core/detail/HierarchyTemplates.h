/*
 * Searches the object tree for components by type, downward or upward from one object. The
 * downward searches recurse through the transforms depth first, each object before its children
 * and the children in sibling order. The Component versions forward to the owning GameObject, so a
 * search from a component begins at its own object.
 */
#pragma once

// Template bodies of GameObject and Component that need both types and Transform complete. Included
// at the end of Transform.h, whichever of the three headers comes first.

namespace Runtime
{

template <class T> T* GameObject::FindInChildren(bool includeInactive) const
{
    // An inactive object ends the search of its whole branch, itself included, so a call on one
    // returns null unless includeInactive is set.
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (size_t i = 0; i < _transform->ChildCount(); ++i)
    {
        if (T* found = _transform->GetChild(i).GetGameObject().FindInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    return FindInChildren<T>(includeInactive);
}

template <class T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !_activeInHierarchy)
        return;
    // One vector is passed through the whole recursion, so the results follow the visiting order.
    CollectComponents(out);
    for (size_t i = 0; i < _transform->ChildCount(); ++i)
        _transform->GetChild(i).GetGameObject().CollectInChildren(out, includeInactive);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const
{
    // Begins with this object itself, and the walk up does not check whether objects are active.
    for (const Transform* t = _transform; t; t = t->Parent())
    {
        if (T* found = t->GetGameObject().template GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const
{
    return _gameObject->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const
{
    return _gameObject->GetComponentInParent<T>();
}

} // namespace Runtime
