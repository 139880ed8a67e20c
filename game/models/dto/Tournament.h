/*
 * Carries a tournament's dates, limits, track and optional owner between JSON and the game. A
 * default-constructed record is not public and has no owner; equality compares every member, dates
 * and join secret included.
 */
#pragma once

#include "game/models/dto/UserProfile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Montaro::Models::DTO
{
struct Tournament
{
    uint64_t Id = 0;
    std::string Name;
    Runtime::DateTime From; // UTC
    Runtime::DateTime To;   // UTC
    uint32_t RaceCount = 0; // 0 = no limit
    std::optional<UserProfile> Owner;
    uint32_t TrackId = 0;
    std::string Pwd; // join secret
    bool IsPublic = false;
    std::string DeepLink;
    uint32_t LapCount = 0; // 0 = the race's own lap count

    bool operator==(const Tournament&) const = default;
};

void to_json(OrderedJson& j, const Tournament& value);
void from_json(const nlohmann::json& j, Tournament& value);
} // namespace Montaro::Models::DTO
