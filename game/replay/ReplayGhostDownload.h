#pragma once

#include "game/online/GhostsHttpHandler.h"
#include "game/replay/ReplaySession.h"

#include <cstdint>
#include <functional>
#include <optional>

// One driver's run for the viewer, downloaded with the race's sparring-ghost call (the track, variant
// and tournament of the race): the server has no call for one run by driver, so the driver's run is
// taken from that answer when it is among them.
class ReplayGhostDownload
{
public:
    using Done = std::function<void(std::optional<ReplayRun>)>;

    // done gets none when the request fails or the driver's run is not in the answer.
    static HttpHandler::RequestHandle Fetch(uint64_t userId, int track, int trackVariant,
                                            uint32_t tournamentId, Done done);
    // The run of userId among downloaded tracks, parsed; none when absent, empty or unreadable.
    static std::optional<ReplayRun> Pick(const WebApi::GhostsHttpHandler::RecordedTracks& tracks,
                                         uint64_t userId);
};
