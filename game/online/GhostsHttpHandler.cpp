/*
 * Builds the ghost requests, hands them to HttpHandler and converts the replies for the game. The
 * two queries put their parameters in the URL, let HttpHandler parse the JSON into server records,
 * and pass the caller game models or a plain number. The upload goes the other way: it packs a run
 * into a record, posts it as JSON and raises a shared event on success. Results arrive later
 * through callbacks, while the returned handle stands for the request under way.
 */
#include "game/online/GhostsHttpHandler.h"

#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/models/dto/FinishedRaceCount.h"
#include "game/models/dto/RecordedTrack.h"
#include "game/models/dto/RecordedTrackToUpload.h"
#include "game/online/DtoConversions.h"
#include "game/online/UrlEncoding.h"
#include "game/online/WebApiFailure.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Guid.h"

#include <cmath>
#include <limits>

namespace DTO = Montaro::Models::DTO;
using UrlEncoding::EscapeDataString;

namespace WebApi
{
namespace
{
// int and uint32_t arguments widen to int64_t without loss. A uint64_t above the int64_t range
// would turn negative here, which is why the user id in GetFinishedRaceCount is formatted
// separately.
std::string Query(int64_t value)
{
    return EscapeDataString(std::to_string(value));
}
} // namespace

Runtime::Event<>& GhostsHttpHandler::OnGhostUploaded()
{
    // Created on first use and shared by all callers, so subscribing during static initialisation
    // works too.
    static Runtime::Event<> event;
    return event;
}

uint64_t GhostsHttpHandler::ToMilliseconds(float seconds)
{
    const float ms = seconds * 1000.0f;
    // Converting a float that does not fit int64_t is undefined behaviour, so NaN, infinity and
    // anything from 9.2e18 up, just below 2^63, give 0 instead.
    if (!std::isfinite(ms) || std::fabs(ms) >= 9.2e18f)
        return 0;
    // The step through int64_t keeps negative input defined: 1.5 s gives 1500, while -1.5 s gives
    // -1500, which wraps to 2^64 - 1500.
    return static_cast<uint64_t>(static_cast<int64_t>(ms));
}

HttpHandler::RequestHandle GhostsHttpHandler::GetGhosts(int track, int trackVariant, uint32_t tournamentId,
                                                        int count,
                                                        std::function<void(RecordedTracks)> onSuccess,
                                                        FailedCallback onFailed)
{
    const std::string url =
        HttpHandler::GetServerUrl("GhostRace/SparringForTrackVariant?trackID=" + Query(track) +
                                  "&trackVariantID=" + Query(trackVariant) +
                                  "&tournamentId=" + Query(tournamentId) + "&count=" + Query(count));
    // The typed Get also calls onFailed when the body is not a list of tracks, so a malformed
    // reply never reaches the conversion below. FailedCallback takes no arguments, so the caller
    // learns that the request failed but not why.
    return HttpHandler::Get<std::vector<DTO::RecordedTrack>>(
        url,
        std::function<void(std::vector<DTO::RecordedTrack>)>(
            [onSuccess = std::move(onSuccess)](std::vector<DTO::RecordedTrack> tracks)
            {
                RecordedTracks result;
                result.reserve(tracks.size());
                // Keeps the server's order, and each entry is a non-null pointer.
                for (const DTO::RecordedTrack& track : tracks)
                    result.push_back(Conversions::ToRecordedTrack(track));
                if (onSuccess)
                    onSuccess(std::move(result));
            }),
        Detail::Quiet(std::move(onFailed)));
}

HttpHandler::RequestHandle GhostsHttpHandler::UploadGhosts(int track, int trackVariant, uint32_t tournamentId,
                                                           uint64_t playerID, float time,
                                                           const GhostRecordFileData& recordedData)
{
    DTO::RecordedTrackToUpload upload;
    upload.UserId = playerID;
    upload.TrackId = static_cast<uint32_t>(track);
    upload.TrackVariantId = static_cast<uint32_t>(trackVariant);
    upload.TournamentId = tournamentId;
    // The game measures the run in seconds; the upload carries whole milliseconds.
    upload.RaceTime = ToMilliseconds(time);
    try
    {
        // Packing the recording can throw. It happens before any request exists, so nothing has
        // been sent when it fails.
        upload.GhostData = GhostRecordFileData::GetFormatedData(recordedData);
    }
    catch (const std::exception& error)
    {
        Runtime::Log::Error(std::string("Cannot upload the ghost: ") + error.what());
        // The caller gets a null handle in this case and must check for it before using the
        // result. No callback or event follows.
        return nullptr;
    }
    // One key per run: a repeat after a lost answer is answered from the first, not stored twice.
    return HttpHandler::PostJson(
        HttpHandler::GetServerUrl("GhostRace"), DTO::OrderedJson(upload),
        [](const std::string&) { OnGhostUploaded().Raise(); },
        [](int code, const std::string& message)
        { Runtime::Log::Error(std::to_string(code) + ": " + message); },
        {{"Idempotency-Key", Runtime::Guid::NewGuid()}});
}

HttpHandler::RequestHandle GhostsHttpHandler::GetFinishedRaceCount(uint64_t userID, uint32_t tournamentID,
                                                                   std::function<void(uint32_t)> onSuccess,
                                                                   FailedCallback onFailed)
{
    const std::string url = HttpHandler::GetServerUrl(
        "GhostRace/FinishedRaceCount?userID=" + EscapeDataString(std::to_string(userID)) +
        "&tournamentId=" + Query(tournamentID));
    // The reply is a small record; only its Count is handed on. An empty onSuccess is allowed and
    // the answer is then dropped.
    return HttpHandler::Get<DTO::FinishedRaceCount>(
        url,
        std::function<void(DTO::FinishedRaceCount)>(
            [onSuccess = std::move(onSuccess)](DTO::FinishedRaceCount count)
            {
                if (onSuccess)
                    onSuccess(count.Count);
            }),
        Detail::Quiet(std::move(onFailed)));
}
} // namespace WebApi
