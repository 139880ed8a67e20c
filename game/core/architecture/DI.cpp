/*
 * Works on objects through their member tables: Select lists the usable members, and each is then
 * filled from a container, a list of items or another object. Reads and writes go through
 * type-erased functions that take the owner pointer from the object's own table. Copies between
 * objects all pass through Copy, which checks types. An exception midway leaves the members
 * already written as they are.
 */
#include "game/core/architecture/DI.h"

#include <typeinfo>

namespace Hollowpine::Core::Architecture
{

const MemberTable& MemberTable::Empty()
{
    static const MemberTable empty(typeid(void),
                                   [](const IHasMemberTable*) -> const void* { return nullptr; });
    return empty;
}

namespace
{

// Members of obj's class as reflection would list them: when obj is of a class derived from the
// table's owner, the owner's private fields are not part of it.
std::vector<const MemberInfo*> Select(const IHasMemberTable& obj, MemberKind kind, bool injectableOnly)
{
    const MemberTable& table = obj.GetMemberTable();
    // typeid on a polymorphic reference gives the run-time class, so an object of a derived class
    // that uses its base's table is noticed here.
    const bool inherited = std::type_index(typeid(obj)) != table.OwnerType();
    std::vector<const MemberInfo*> members;
    for (const MemberInfo& member : kind == MemberKind::Property ? table.Properties() : table.Fields())
    {
        if (injectableOnly && !member.IsInjectable())
            continue;
        if (inherited && member.Access == MemberAccess::Private)
            continue;
        members.push_back(&member);
    }
    return members;
}

// The first public, readable member of that name wins; null means there is nothing to copy from.
const MemberInfo* FindPublic(const std::vector<const MemberInfo*>& members, const std::string& name)
{
    for (const MemberInfo* member : members)
    {
        if (member->Name == name && member->Access == MemberAccess::Public && member->Read)
            return member;
    }
    return nullptr;
}

void Copy(IHasMemberTable& target, const MemberInfo& to, const IHasMemberTable& source,
          const MemberInfo& from)
{
    if (!to.Write)
        throw std::logic_error("Property set method not found. Property: " + to.Name);
    // The types must match exactly, with no conversion: an int member cannot fill a float one.
    // Both checks run before the write, so a refused member keeps its value.
    if (to.ValueType != from.ValueType)
        throw std::invalid_argument("Member " + to.Name + " of type " + TypeName(to.ValueType) +
                                    " cannot take a value of type " + TypeName(from.ValueType));
    const std::any value = from.Read(source.GetMemberTable().OwnerPointer(source));
    to.Write(target.GetMemberTable().OwnerPointer(target), value);
}

void CopyByName(IHasMemberTable& target, const std::vector<const MemberInfo*>& targetMembers,
                const IHasMemberTable& source, const std::vector<const MemberInfo*>& sourceMembers)
{
    // Target members without a public match in the source are skipped silently.
    for (const MemberInfo* to : targetMembers)
    {
        if (const MemberInfo* from = FindPublic(sourceMembers, to->Name))
            Copy(target, *to, source, *from);
    }
}

} // namespace

void DI::Inject(IHasMemberTable& target, const IOCContainer& ioc)
{
    void* owner = target.GetMemberTable().OwnerPointer(target);
    // The pointer to Inject is used unchecked, which relies on the list holding only injectable
    // members.
    for (const MemberInfo* member : GetInjectableProperties(target))
        member->FillFromContainer(owner, ioc, member->Inject->ID);
    for (const MemberInfo* member : GetInjectableFields(target))
        member->FillFromContainer(owner, ioc, member->Inject->ID);
}

// Unlike a copy between objects, this compares no types beforehand; the value goes to Write as
// given.
void DI::Inject(IHasMemberTable& target, const MemberInfo& member, const std::any& value)
{
    if (!member.Write)
        throw std::logic_error("Property set method not found. Property: " + member.Name);
    member.Write(target.GetMemberTable().OwnerPointer(target), value);
}

void DI::Inject(IHasMemberTable& target, const IHasMemberTable& source, const std::string& propertyName)
{
    const MemberInfo* to = nullptr;
    // The target property may have any access that Select lets through, while the source's must be
    // public and readable.
    for (const MemberInfo* member : GetProperties(target))
    {
        if (member->Name == propertyName)
            to = member;
    }
    const MemberInfo* from = FindPublic(GetProperties(source), propertyName);
    if (to && from)
        Copy(target, *to, source, *from);
}

void DI::Inject(IHasMemberTable& target, const IHasMemberTable& source)
{
    // Properties are matched only with properties and fields only with fields, even if the names
    // agree.
    CopyByName(target, GetInjectableProperties(target), source, GetProperties(source));
    CopyByName(target, GetInjectableFields(target), source, GetFields(source));
}

void DI::Map(IHasMemberTable& target, const IHasMemberTable& source)
{
    CopyByName(target, GetProperties(target), source, GetProperties(source));
    CopyByName(target, GetFields(target), source, GetFields(source));
}

void DI::InjectFromItems(IHasMemberTable& target, std::span<IInitializableAsync* const> done)
{
    void* owner = target.GetMemberTable().OwnerPointer(target);
    for (const MemberInfo* member : GetInjectableProperties(target))
    {
        // A property without this function keeps its value, and fields are not filled from items
        // at all.
        if (member->FillFromItems)
            member->FillFromItems(owner, done);
    }
}

// The pointers returned here and by the three getters below refer to entries of the object's
// member table, so they must not outlive it.
std::vector<const MemberInfo*> DI::GetInjectableProperties(const IHasMemberTable& obj)
{
    return Select(obj, MemberKind::Property, true);
}

std::vector<const MemberInfo*> DI::GetInjectableFields(const IHasMemberTable& obj)
{
    return Select(obj, MemberKind::Field, true);
}

// Unmarked members are included, but private ones of a base class's table are still left out.
std::vector<const MemberInfo*> DI::GetProperties(const IHasMemberTable& obj)
{
    return Select(obj, MemberKind::Property, false);
}

std::vector<const MemberInfo*> DI::GetFields(const IHasMemberTable& obj)
{
    return Select(obj, MemberKind::Field, false);
}

} // namespace Hollowpine::Core::Architecture
