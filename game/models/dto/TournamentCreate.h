#pragma once

#include "game/models/dto/DtoJson.h"

#include <cstdint>
#include <string>

namespace Montaro::Models::DTO
{
// What the game sends to create a private tournament; the reply is its join secret.
struct TournamentCreate
{
    std::string Name;
    Runtime::DateTime From; // UTC
    Runtime::DateTime To;   // UTC
    uint32_t RaceCount = 0;
    uint32_t TrackId = 0;
    uint32_t LapCount = 0;

    bool operator==(const TournamentCreate&) const = default;
};

void to_json(OrderedJson& j, const TournamentCreate& value);
void from_json(const nlohmann::json& j, TournamentCreate& value);
} // namespace Montaro::Models::DTO
