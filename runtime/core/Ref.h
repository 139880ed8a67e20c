#pragma once

#include "runtime/core/Object.h"

#include <concepts>
#include <utility>

namespace Runtime
{

// Weak handle to a scene object: reads as null once the object has been destroyed (at the end of the
// frame its Destroy was asked in). Copying costs one counter increment. Hold these across frames, never
// raw pointers.
template <class T> class Ref
{
    static_assert(std::derived_from<T, Object>, "Ref<T> refers to GameObjects and Components");

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T& object) : _link(object.Link()) { detail::ObjectLink::Acquire(_link); }
    Ref(T* object) : _link(object ? object->Link() : nullptr) { detail::ObjectLink::Acquire(_link); }
    Ref(const Ref& other) : _link(other._link) { detail::ObjectLink::Acquire(_link); }
    Ref(Ref&& other) noexcept : _link(std::exchange(other._link, nullptr)) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : _link(other.Link())
    {
        detail::ObjectLink::Acquire(_link);
    }
    ~Ref() { detail::ObjectLink::Release(_link); }

    Ref& operator=(const Ref& other)
    {
        detail::ObjectLink::Acquire(other._link);
        detail::ObjectLink::Release(_link);
        _link = other._link;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other)
        {
            detail::ObjectLink::Release(_link);
            _link = std::exchange(other._link, nullptr);
        }
        return *this;
    }

    T* Get() const { return _link && _link->Target ? static_cast<T*>(_link->Target) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset()
    {
        detail::ObjectLink::Release(_link);
        _link = nullptr;
    }

    // Two Refs are equal when they name the same live object, or are both null.
    template <class U> bool operator==(const Ref<U>& other) const
    {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* object) const { return Get() == object; }

    detail::ObjectLink* Link() const { return _link; }

private:
    detail::ObjectLink* _link = nullptr;
};

} // namespace Runtime
