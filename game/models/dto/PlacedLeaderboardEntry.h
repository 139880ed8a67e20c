#pragma once

#include "game/models/dto/UserProfile.h"

#include <cstdint>
#include <optional>

namespace Montaro::Models::DTO
{
// A leaderboard row with its place on the board (1 = fastest): the caller's own row and its
// neighbours, for a player outside the top list.
struct PlacedLeaderboardEntry
{
    uint64_t Place = 0;
    std::optional<UserProfile> User;
    int64_t RaceTime = 0; // milliseconds

    bool operator==(const PlacedLeaderboardEntry&) const = default;
};

void to_json(OrderedJson& j, const PlacedLeaderboardEntry& value);
void from_json(const nlohmann::json& j, PlacedLeaderboardEntry& value);
} // namespace Montaro::Models::DTO
