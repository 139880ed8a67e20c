/*
 * Gets one driver's run out of the sparring-ghost answer. Fetch sends the request and, on success,
 * lets Pick search the answer by user id and parse the match. Both the success and the failure
 * path end in done, if one was given, so a caller waiting on it hears back either way.
 */
#include "game/replay/ReplayGhostDownload.h"

#include "game/ghosts/format/GhostFormatError.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Log.h"

// The race asks for seven; the server gives no more.
static constexpr int SparringCount = 7;

HttpHandler::RequestHandle ReplayGhostDownload::Fetch(uint64_t userId, int track, int trackVariant,
                                                      uint32_t tournamentId, Done done)
{
    return WebApi::GhostsHttpHandler::GetGhosts(
        track, trackVariant, tournamentId, SparringCount,
        [userId, done](WebApi::GhostsHttpHandler::RecordedTracks tracks)
        {
            std::optional<ReplayRun> run = Pick(tracks, userId);
            if (!run)
                Runtime::Log::Warning("The server sent no ghost of this driver to replay");
            if (done)
                done(std::move(run));
        },
        [done]
        {
            // A failed request looks the same to the caller as an answer without the driver: both
            // give an empty run.
            if (done)
                done(std::nullopt);
        });
}

std::optional<ReplayRun> ReplayGhostDownload::Pick(const WebApi::GhostsHttpHandler::RecordedTracks& tracks,
                                                   uint64_t userId)
{
    for (const auto& track : tracks)
    {
        if (!track || !track->User || track->User->Id != userId)
            continue;
        try
        {
            // The first entry with the driver's id decides: if it is empty or unreadable, the
            // search ends with none and later entries are not tried.
            std::optional<GhostRecordFileData> record = GhostRecordFileData::Parse(track->GhostData);
            if (!record || record->Frames.empty())
                return std::nullopt;
            return ReplayRun{std::move(*record), track->User, false};
        }
        catch (const GhostFormatError& error)
        {
            Runtime::Log::Warning(std::string("The driver's ghost cannot be read: ") + error.what());
            return std::nullopt;
        }
    }
    return std::nullopt;
}
