#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/models/IProductID.h"

namespace Montaro::Models::Application
{

// ID is the skin's rank within its car, which is also its position in the car's Skins.
struct CarSkin : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    int CarTemplateID = 0;
    bool UseColor0 = false;
    bool UseColor1 = false;
    bool UseColor2 = false;
    bool UseDecals = false;
    bool UseRoofItems = false;
    int DecalPositions = 0;
    int RoofItemPositions = 0;
    int DefaultColor0 = 0;
    int DefaultColor1 = 0;
    int DefaultColor2 = 0;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
