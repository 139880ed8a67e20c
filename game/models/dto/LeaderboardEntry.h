/*
 * Holds one leaderboard row, an optional user with a race time, together with its JSON conversions
 * and memberwise equality.
 */
#pragma once

#include "game/models/dto/UserProfile.h"

#include <cstdint>
#include <optional>

namespace Montaro::Models::DTO
{
struct LeaderboardEntry
{
    std::optional<UserProfile> User;
    int64_t RaceTime = 0; // milliseconds

    bool operator==(const LeaderboardEntry&) const = default;
};

void to_json(OrderedJson& j, const LeaderboardEntry& value);
void from_json(const nlohmann::json& j, LeaderboardEntry& value);
} // namespace Montaro::Models::DTO
