#pragma once

#include "game/models/dto/DtoJson.h"

#include <cstdint>

namespace Montaro::Models::DTO
{
// The player's run as it is uploaded.
struct RecordedTrackToUpload
{
    uint64_t UserId = 0;
    uint32_t TrackId = 0;        // Race.ID
    uint32_t TrackVariantId = 0; // Race.TrackVariant
    uint32_t TournamentId = 0;   // 1 = the global tournament
    uint64_t RaceTime = 0;       // milliseconds, truncated
    Runtime::Bytes GhostData;    // the compressed ghost record

    bool operator==(const RecordedTrackToUpload&) const = default;
};

void to_json(OrderedJson& j, const RecordedTrackToUpload& value);
void from_json(const nlohmann::json& j, RecordedTrackToUpload& value);
} // namespace Montaro::Models::DTO
