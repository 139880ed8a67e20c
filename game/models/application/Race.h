/*
 * Holds one race's design values, with its own ID beside the inherited ProductID, and exposes them
 * by name through GetMemberTable for copying from rows.
 */
#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/models/IProductID.h"

#include <string>

namespace Montaro::Models::Application
{

struct Race : Hollowpine::Core::Architecture::IHasMemberTable, IProductID
{
    int ID = 0;
    std::string Name;
    std::string Map; // track scene to load
    int TrackVariant = 0;
    int Thumbnail = 0;
    int Minimap = 0;
    int Laps = 0;

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;
};

} // namespace Montaro::Models::Application
