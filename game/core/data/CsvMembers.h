#pragma once

#include "game/core/architecture/MemberTable.h"

#include <vector>

namespace Hollowpine::Core::Data
{

// A base for a row type whose member table is its CSV properties, in their order: what a sheet fills, DI can
// copy by name. Self lists them in `static std::span<const CsvProperty<Self>> CsvProperties()`.
template <class Self> struct CsvMembers : Architecture::IHasMemberTable
{
    const Architecture::MemberTable& GetMemberTable() const override
    {
        static const Architecture::MemberTable table = []
        {
            std::vector<Architecture::MemberInfo> members;
            for (const auto& property : Self::CsvProperties())
                members.push_back(property.Member(property.Name));
            return Architecture::MemberTable::Of<Self>(std::move(members));
        }();
        return table;
    }
};

} // namespace Hollowpine::Core::Data
