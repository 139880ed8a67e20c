#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Runtime
{

class Object;

namespace detail
{
// Shared between an object and every Ref to it; outlives the object while a Ref holds it. Reference
// counts are plain integers: scene objects live on the main thread only.
struct ObjectLink
{
    Object* Target = nullptr;
    uint32_t Refs = 1;

    static void Acquire(ObjectLink* link)
    {
        if (link)
            ++link->Refs;
    }
    static void Release(ObjectLink* link)
    {
        if (link && --link->Refs == 0)
            Free(link);
    }
    // Out of line on purpose: with the delete inlined, GCC's use-after-free analysis cannot follow the
    // count and flags every second Ref released in a function.
    static void Free(ObjectLink* link);
};
} // namespace detail

// Base of every scene object (GameObject, Component). Not copyable: identity matters.
class Object
{
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int InstanceId() const { return _instanceId; }
    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }

    // The link every Ref to this object shares; null once the object is gone.
    detail::ObjectLink* Link() const { return _link; }

protected:
    explicit Object(std::string name = {});

private:
    std::string _name;
    detail::ObjectLink* _link;
    int _instanceId;
};

} // namespace Runtime
