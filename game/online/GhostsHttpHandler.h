#pragma once

#include "game/online/HttpHandler.h"
#include "runtime/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class GhostRecordFileData;

namespace Montaro::Models::Application
{
struct RecordedTrack;
}

namespace WebApi
{
// Sparring ghosts, the upload of the player's run, and finished-race counts.
class GhostsHttpHandler
{
public:
    using RecordedTracks = std::vector<std::shared_ptr<Montaro::Models::Application::RecordedTrack>>;
    using FailedCallback = std::function<void()>;

    // Raised after the server accepted an upload.
    static Runtime::Event<>& OnGhostUploaded();

    static HttpHandler::RequestHandle GetGhosts(int track, int trackVariant, uint32_t tournamentId, int count,
                                                std::function<void(RecordedTracks)> onSuccess,
                                                FailedCallback onFailed);
    // Failures are logged only: no retry, no event.
    static HttpHandler::RequestHandle UploadGhosts(int track, int trackVariant, uint32_t tournamentId,
                                                   uint64_t playerID, float time,
                                                   const GhostRecordFileData& recordedData);
    static HttpHandler::RequestHandle GetFinishedRaceCount(uint64_t userID, uint32_t tournamentID,
                                                           std::function<void(uint32_t)> onSuccess,
                                                           FailedCallback onFailed);

    // Seconds to whole milliseconds, truncated toward zero; a negative time wraps through int64.
    static uint64_t ToMilliseconds(float seconds);
};
} // namespace WebApi
