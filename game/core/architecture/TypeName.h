#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Hollowpine::Core::Architecture
{

// Readable C++ name of a type ("Hollowpine::Core::Architecture::DI"), for messages and object names.
std::string TypeName(std::type_index type);
// The name without its namespaces or enclosing classes ("DI").
std::string ShortTypeName(std::type_index type);

template <class T> std::string TypeName()
{
    return TypeName(std::type_index(typeid(T)));
}

template <class T> std::string ShortTypeName()
{
    return ShortTypeName(std::type_index(typeid(T)));
}

} // namespace Hollowpine::Core::Architecture
