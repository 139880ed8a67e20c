/*
 * Describes one product row and offers its members by name through GetMemberTable.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/models/application/ProductType.h"

namespace Montaro::Models::Application
{

struct Product : Hollowpine::Core::Architecture::IHasMemberTable
{
    int ID = 0;
    int DBID = 0;
    int Icon = 0;
    // The type is written with its namespace because the member has the same name.
    Application::ProductType ProductType = Application::ProductType::Car;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
