#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/data/CsvConvert.h"

#include <span>
#include <string_view>
#include <type_traits>

namespace Hollowpine::Core::Data
{

// One bindable property of a row type: its own name, an optional column alias (what a
// [CsvProperty("Name")] attribute gives), the converting setter, and the member as DI sees it. Row types list
// theirs in declaration order through a static CsvProperties() returning std::span<const CsvProperty<T>>.
template <class T> struct CsvProperty
{
    std::string_view Name;
    std::string_view Column; // alternative column name; empty when none
    // Converts the cell (untrimmed) and assigns it; throws CsvConversionError.
    void (*Set)(T& record, std::string_view cell) = nullptr;
    Architecture::MemberInfo (*Member)(std::string_view name) = nullptr;
};

template <class T, auto Member>
constexpr CsvProperty<T> MakeCsvProperty(std::string_view name, std::string_view column = {})
{
    return CsvProperty<T>{name, column,
                          [](T& record, std::string_view cell)
                          {
                              using M = std::remove_cvref_t<decltype(record.*Member)>;
                              record.*Member = CsvConvert<M>::Parse(cell);
                          },
                          [](std::string_view memberName)
                          { return Architecture::PublicField<T>(std::string(memberName), Member); }};
}

// Optional record interfaces the ranked reading fills.
struct IKey
{
    int Key = 0;
};

struct IRank
{
    int Rank = 0;
};

} // namespace Hollowpine::Core::Data

#define CSV_PROPERTY(Type, Member) ::Hollowpine::Core::Data::MakeCsvProperty<Type, &Type::Member>(#Member)
#define CSV_PROPERTY_COLUMN(Type, Member, Column)                                                            \
    ::Hollowpine::Core::Data::MakeCsvProperty<Type, &Type::Member>(#Member, Column)
