#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/models/IProductID.h"

namespace Montaro::Models::Application
{

// StorageID indexes the decal texture or roof template in its asset catalogue.
struct CarDecal : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    int StorageID = 0;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

struct CarRoofItem : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    int StorageID = 0;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
