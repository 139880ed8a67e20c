#pragma once

#include "game/menus/TournamentEntryData.h"

// One of the two places of a tournament list row.
struct TournamentListSlot
{
    enum class Kind
    {
        Entry,
        Empty,  // hidden
        Create, // the create-tournament button
        Spacer, // the row between the public and the private entries
    };

    Kind SlotKind = Kind::Empty;
    TournamentEntryData Entry;
    TournamentType Type = TournamentType::Public;
};
