#pragma once

#include "game/models/dto/UserProfile.h"

#include <cstdint>
#include <optional>

namespace Montaro::Models::DTO
{
// A downloaded run: who drove it, the time and the compressed ghost record (may be empty).
struct RecordedTrack
{
    std::optional<UserProfile> User;
    int64_t RaceTime = 0; // milliseconds
    Runtime::Bytes GhostData;

    bool operator==(const RecordedTrack&) const = default;
};

void to_json(OrderedJson& j, const RecordedTrack& value);
void from_json(const nlohmann::json& j, RecordedTrack& value);
} // namespace Montaro::Models::DTO
