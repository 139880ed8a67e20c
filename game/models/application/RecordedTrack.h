#pragma once

#include "game/models/application/UserProfile.h"
#include "runtime/platform/Bytes.h"

#include <cstdint>
#include <memory>

namespace Montaro::Models::Application
{
// A downloaded run. Track, variant and tournament are not sent by the server and stay 0.
struct RecordedTrack
{
    std::shared_ptr<UserProfile> User = std::make_shared<UserProfile>();
    int TrackId = 0;
    int TrackVariantId = 0;
    int TournamentId = 0;
    int64_t RaceTime = 0;     // milliseconds
    Runtime::Bytes GhostData; // the compressed ghost record
};
} // namespace Montaro::Models::Application
