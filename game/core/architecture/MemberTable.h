#pragma once

#include "game/core/architecture/IInitializableAsync.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/architecture/InjectAttribute.h"
#include "game/core/architecture/TypeName.h"
#include "runtime/core/Ref.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Hollowpine::Core::Architecture
{

// How a member of type M is fetched: the container type it is registered under (Key), how it is read
// from the container, and how it is taken from a done pipeline item.
template <class M> struct InjectValue
{
    using Key = M;
    static M FromContainer(const IOCContainer& ioc, const std::string& id)
    {
        const M* value = ioc.Get<M>(id);
        if (!value)
            throw std::runtime_error("IOC instance for type: " + TypeName<M>() + " ID:" + id + " is none");
        return *value;
    }
    static M FromItem(IInitializableAsync*) { return M{}; }
};

template <class T> struct InjectValue<Runtime::Ref<T>>
{
    using Key = T;
    static Runtime::Ref<T> FromContainer(const IOCContainer& ioc, const std::string& id)
    {
        return Runtime::Ref<T>(ioc.Get<T>(id));
    }
    static Runtime::Ref<T> FromItem(IInitializableAsync* item)
    {
        return Runtime::Ref<T>(dynamic_cast<T*>(item));
    }
};

template <class T> struct InjectValue<std::shared_ptr<T>>
{
    using Key = T;
    static std::shared_ptr<T> FromContainer(const IOCContainer& ioc, const std::string& id)
    {
        return ioc.GetShared<T>(id);
    }
    // Pipeline items are not shared objects.
    static std::shared_ptr<T> FromItem(IInitializableAsync*) { return nullptr; }
};

// A borrowed pointer: for members used only while the current call runs (or interfaces of objects
// that outlive the holder).
template <class T> struct InjectValue<T*>
{
    using Key = T;
    static T* FromContainer(const IOCContainer& ioc, const std::string& id) { return ioc.Get<T>(id); }
    static T* FromItem(IInitializableAsync* item)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<T*>(item);
        else
            return nullptr;
    }
};

enum class MemberKind
{
    Property,
    Field,
};

enum class MemberAccess
{
    Public,
    Protected,
    Private,
};

// One member of a class: a property (getter and setter; public) or a field. Every operation takes
// the owning object as a pointer to the table's owner class.
struct MemberInfo
{
    MemberKind Kind = MemberKind::Field;
    MemberAccess Access = MemberAccess::Public;
    std::string Name;
    std::optional<InjectAttribute> Inject;
    std::type_index Type = typeid(void);      // the type it is looked up under in a container
    std::type_index ValueType = typeid(void); // the member's own type, for copies by name
    std::function<void(void* owner, const IOCContainer& ioc, const std::string& id)> FillFromContainer;
    std::function<void(void* owner, std::span<IInitializableAsync* const> done)> FillFromItems;
    std::function<std::any(const void* owner)> Read;         // null when not readable
    std::function<void(void* owner, const std::any&)> Write; // null when not writable

    bool IsInjectable() const { return Inject.has_value(); }
};

namespace detail
{
template <class M, class Assign> void AddInjection(MemberInfo& info, Assign assign)
{
    using Traits = InjectValue<M>;
    info.Type = typeid(typename Traits::Key);
    info.ValueType = typeid(M);
    info.FillFromContainer = [assign](void* owner, const IOCContainer& ioc, const std::string& id)
    { assign(owner, Traits::FromContainer(ioc, id)); };
    info.FillFromItems = [assign](void* owner, std::span<IInitializableAsync* const> done)
    {
        for (IInitializableAsync* item : done)
        {
            M value = Traits::FromItem(item);
            if (value)
            {
                assign(owner, std::move(value));
                return;
            }
        }
        assign(owner, M{});
    };
}
} // namespace detail

// A field of Owner; give the access it is declared with (a base class's private fields are not seen
// through a derived object).
template <class Owner, class M>
MemberInfo Field(std::string name, M Owner::*field, MemberAccess access,
                 std::optional<InjectAttribute> inject = std::nullopt)
{
    MemberInfo info;
    info.Kind = MemberKind::Field;
    info.Access = access;
    info.Name = std::move(name);
    info.Inject = std::move(inject);
    auto assign = [field](void* owner, M value) { static_cast<Owner*>(owner)->*field = std::move(value); };
    if constexpr (std::is_constructible_v<bool, const M&>)
        detail::AddInjection<M>(info, assign);
    else
    {
        info.Type = typeid(M);
        info.ValueType = typeid(M);
        info.FillFromContainer = [assign](void* owner, const IOCContainer& ioc, const std::string& id)
        { assign(owner, InjectValue<M>::FromContainer(ioc, id)); };
    }
    info.Read = [field](const void* owner) { return std::any(static_cast<const Owner*>(owner)->*field); };
    info.Write = [field](void* owner, const std::any& value)
    { static_cast<Owner*>(owner)->*field = std::any_cast<const M&>(value); };
    return info;
}

// A public field of Owner, its own or inherited from a base (then named through Owner, so the member's
// operations take an Owner).
template <class Owner, class M, class Base> MemberInfo PublicField(std::string name, M Base::*field)
{
    return Field<Owner, M>(std::move(name), static_cast<M Owner::*>(field), MemberAccess::Public);
}

// A public property of Owner: a getter and, unless read-only, a setter.
template <class Owner, class Get, class SetArg>
MemberInfo Property(std::string name, Get (Owner::*getter)() const, void (Owner::*setter)(SetArg),
                    std::optional<InjectAttribute> inject = std::nullopt)
{
    using M = std::remove_cvref_t<Get>;
    MemberInfo info;
    info.Kind = MemberKind::Property;
    info.Access = MemberAccess::Public;
    info.Name = std::move(name);
    info.Inject = std::move(inject);
    auto assign = [setter](void* owner, M value) { (static_cast<Owner*>(owner)->*setter)(std::move(value)); };
    if constexpr (std::is_constructible_v<bool, const M&>)
        detail::AddInjection<M>(info, assign);
    else
    {
        info.Type = typeid(M);
        info.ValueType = typeid(M);
        info.FillFromContainer = [assign](void* owner, const IOCContainer& ioc, const std::string& id)
        { assign(owner, InjectValue<M>::FromContainer(ioc, id)); };
    }
    info.Read = [getter](const void* owner)
    { return std::any(M((static_cast<const Owner*>(owner)->*getter)())); };
    if (setter)
        info.Write = [setter](void* owner, const std::any& value)
        { (static_cast<Owner*>(owner)->*setter)(std::any_cast<const M&>(value)); };
    return info;
}

template <class Owner, class Get>
MemberInfo Property(std::string name, Get (Owner::*getter)() const,
                    std::optional<InjectAttribute> inject = std::nullopt)
{
    return Property<Owner, Get, const std::remove_cvref_t<Get>&>(std::move(name), getter, nullptr,
                                                                 std::move(inject));
}

class IHasMemberTable;

// The members of one class, in place of run-time reflection: properties, then fields, each in
// declaration order.
class MemberTable
{
public:
    template <class Owner> static MemberTable Of(std::vector<MemberInfo> members)
    {
        static_assert(std::is_base_of_v<IHasMemberTable, Owner>, "the owner answers GetMemberTable()");
        MemberTable table(typeid(Owner),
                          [](const IHasMemberTable* object) -> const void*
                          { return dynamic_cast<const Owner*>(object); });
        for (MemberInfo& member : members)
            (member.Kind == MemberKind::Property ? table._properties : table._fields)
                .push_back(std::move(member));
        return table;
    }

    std::type_index OwnerType() const { return _owner; }
    const std::vector<MemberInfo>& Properties() const { return _properties; }
    const std::vector<MemberInfo>& Fields() const { return _fields; }
    // The object as a pointer to the owner class, as the members' operations take it.
    const void* OwnerPointer(const IHasMemberTable& object) const { return _cast(&object); }
    void* OwnerPointer(IHasMemberTable& object) const { return const_cast<void*>(_cast(&object)); }

    // An empty table owned by no class: nothing to inject.
    static const MemberTable& Empty();

private:
    using Cast = const void* (*)(const IHasMemberTable*);
    MemberTable(std::type_index owner, Cast cast) : _owner(owner), _cast(cast) {}

    std::type_index _owner;
    Cast _cast;
    std::vector<MemberInfo> _properties;
    std::vector<MemberInfo> _fields;
};

// Implemented by classes whose members DI reads. A class that declares no table of its own answers
// its base class's table: then its base's private fields are left out, as for inherited members.
class IHasMemberTable
{
public:
    virtual ~IHasMemberTable() = default;
    virtual const MemberTable& GetMemberTable() const { return MemberTable::Empty(); }
};

} // namespace Hollowpine::Core::Architecture
