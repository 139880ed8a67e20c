/*
 * Describes one car of the design data: it owns its skins by value, and their order matters
 * because the default skin is given as an index.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/models/IProductID.h"
#include "game/models/application/CarSkin.h"

#include <string>
#include <vector>

namespace Montaro::Models::Application
{

struct Car : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    int DefaultSkin = 0; // position in Skins
    std::string Name;
    std::vector<CarSkin> Skins;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
