#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/models/IProductID.h"

namespace Montaro::Models::Application
{

// AssetID indexes the font preset or background sprite in its catalogue.
struct AvatarFont : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    int AssetID = 0;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

struct AvatarBackground : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    int AssetID = 0;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
