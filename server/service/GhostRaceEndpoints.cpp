/*
 * Answers the ghost race calls: uploading a run, picking sparring ghosts, counting finished races
 * and listing tops and places. Upload passes a run through a row of checks, stores it and then
 * drops the cached answers and ranking of its board. The sparring and top lists go through the
 * answer cache, while race counts and places are read from the store on each call. Except for the
 * two top lists, the endpoints dereference request.UserId, so it must be set before they are
 * called.
 */
#include "server/service/GhostRaceEndpoints.h"

#include "game/models/dto/FinishedRaceCount.h"
#include "game/models/dto/LeaderboardEntry.h"
#include "game/models/dto/PlacedLeaderboardEntry.h"
#include "game/models/dto/RecordedTrack.h"
#include "game/models/dto/RecordedTrackToUpload.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Base64.h"
#include "server/service/GhostRunCheck.h"
#include "server/service/GhostUploadCheck.h"
#include "server/service/SparringSelector.h"
#include "server/service/WireRecords.h"

#include <cctype>

namespace Montaro::Server
{
namespace DTO = Montaro::Models::DTO;

namespace
{
template <class T> std::string ListJson(const std::vector<T>& items)
{
    DTO::OrderedJson array = DTO::OrderedJson::array();
    for (const auto& item : items)
        array.push_back(DTO::OrderedJson(item));
    return DTO::Json::Write(array);
}

// Ghost bytes are most of a sparring answer. The record's own serializer writes everything around an
// empty GhostData, and the Base64 text (which needs no JSON escaping) goes straight between its quotes,
// instead of being escaped character by character by the JSON writer.
std::string RecordedTrackJson(const RankedRun& run)
{
    DTO::RecordedTrack t;
    t.User = WireRecords::ToWire(run.User);
    t.RaceTime = run.RaceTimeMs;
    std::string text = DTO::Json::Serialize(t);
    constexpr std::string_view emptyGhost = R"("GhostData":""})";
    if (text.ends_with(emptyGhost))
    {
        // The text ends in two quotes and a brace, so size minus 2 is the place between the
        // quotes: ""} becomes "QUJD"} for the Base64 text QUJD.
        text.insert(text.size() - 2, run.GhostBase64);
        return text;
    }
    // Reached when the serializer ends its text differently: the ghost is decoded and written by
    // the serializer itself. A ghost that fails to decode leaves GhostData as it was.
    if (auto bytes = Runtime::Base64::Decode(run.GhostBase64))
        t.GhostData = std::move(bytes).Value();
    return DTO::Json::Serialize(t);
}

std::string RecordedTracks(const std::vector<RankedRun>& runs)
{
    std::string out = "[";
    for (size_t i = 0; i < runs.size(); ++i)
    {
        if (i > 0)
            out.push_back(',');
        out += RecordedTrackJson(runs[i]);
    }
    out.push_back(']');
    return out;
}

std::string LeaderboardEntries(const std::vector<RankedRun>& runs)
{
    std::vector<DTO::LeaderboardEntry> out;
    out.reserve(runs.size());
    for (const auto& run : runs)
    {
        DTO::LeaderboardEntry e;
        e.User = WireRecords::ToWire(run.User);
        e.RaceTime = run.RaceTimeMs;
        out.push_back(std::move(e));
    }
    return ListJson(out);
}
} // namespace

// An empty key passes, since it stands for a request sent without one.
bool GhostRaceEndpoints::IsUsableKey(const std::string& key)
{
    if (key.size() > 64)
        return false;
    for (const unsigned char c : key)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.')
            return false;
    return true;
}

// Counts the refusal and then throws, so it never returns. The ApiResponse return type only lets
// Upload refuse and leave in one return statement.
ApiResponse GhostRaceEndpoints::Refuse(int status, const std::string& reason, const std::string& outcome)
{
    _context.Stats.CountUpload(outcome);
    throw ApiRefusal(status, reason);
}

ApiResponse GhostRaceEndpoints::Upload(const ApiRequest& request)
{
    // Checks that need only the request and the track list come first, so a malformed upload is
    // refused before the store is asked.
    auto parsed = DTO::Json::Deserialize<DTO::RecordedTrackToUpload>(request.Body);
    if (!parsed)
        return Refuse(400, "the body is not a RecordedTrackToUpload", "malformed");
    const auto& run = parsed.Value();
    if (run.UserId != *request.UserId)
        return Refuse(403, "a user uploads only as itself", "other_user");
    if (run.RaceTime == 0 || run.RaceTime > MaxRaceTimeMs)
        return Refuse(400, "RaceTime must be from 1 ms to one hour", "bad_time");
    const auto variant = _context.Tracks.VariantOf(run.TrackId);
    if (!variant)
        return Refuse(400, "unknown track", "unknown_track");
    // The variant must be the one the track list gives, because TopForTournament looks the variant
    // up there and would not read a board filed under another.
    if (*variant != run.TrackVariantId)
        return Refuse(400, "the track variant does not match the track", "unknown_track");
    if (!IsUsableKey(request.IdempotencyKey))
        return Refuse(400, "Idempotency-Key: up to 64 letters, digits, '-', '_' or '.'", "malformed");
    GhostRecordFileData record;
    // Check also fills record, which the course check and the stored copy use further down.
    if (const auto problem = GhostUploadCheck::Check(run.GhostData, run.UserId, run.RaceTime, &record);
        !problem.empty())
        return Refuse(400, problem, "bad_ghost");
    const auto uploader = _context.Store.FindUser(run.UserId);
    if (!uploader)
        return Refuse(401, "unknown user", "unknown_user");

    const auto tournament = _context.Store.FindTournament(run.TournamentId);
    if (!tournament)
        return Refuse(400, "unknown tournament", "unknown_tournament");
    // One clock reading serves both the time window and the run's CreatedMs, so a run accepted in
    // time is not stamped after the end.
    const int64_t now = ServerContext::NowMs();
    // The global board skips the window and track checks. For other tournaments both ends are
    // included: with FromMs 1000 and ToMs 2000, a run at 1000 or 2000 is accepted and one at 2001
    // is refused.
    if (tournament->Id != GlobalTournamentId)
    {
        if (now < tournament->FromMs)
            return Refuse(409, "the tournament has not started", "not_active");
        if (now > tournament->ToMs)
            return Refuse(409, "the tournament is over", "not_active");
        if (tournament->TrackId != run.TrackId)
            return Refuse(400, "the tournament is on another track", "wrong_track");
    }

    NewRun stored;
    // Without course data the run goes on without this check. RaceTime is passed in seconds: 83456
    // ms becomes 83.456.
    if (_context.Courses)
    {
        const std::string problem = GhostRunCheck::Check(
            record.Frames, _context.Courses->GatesOf(run.TrackId), _context.Courses->MaxSpeed(),
            static_cast<float>(static_cast<double>(run.RaceTime) / 1000.0));
        if (!problem.empty())
        {
            // Kept for the operator, on no board; the uploader is told why, as with any refusal.
            stored.UserId = run.UserId;
            stored.Board = {run.TournamentId, run.TrackId, run.TrackVariantId};
            stored.RaceTimeMs = static_cast<int64_t>(run.RaceTime);
            stored.GhostBase64 = Runtime::Base64::Encode(run.GhostData);
            stored.CreatedMs = now;
            const uint64_t id = _context.Store.StoreRejectedRun(stored, problem);
            Runtime::Log::Info("rejected run " + std::to_string(id) + " of user " +
                               std::to_string(run.UserId) + " on track " + std::to_string(run.TrackId) +
                               ": " + problem);
            return Refuse(422, "the run is rejected: " + problem, "rejected");
        }
    }
    stored.UserId = run.UserId;
    stored.Board = {run.TournamentId, run.TrackId, run.TrackVariantId};
    stored.RaceTimeMs = static_cast<int64_t>(run.RaceTime);
    // record is moved from here and must not be read after this. The name comes from the stored
    // user, not from the upload.
    stored.GhostBase64 = Runtime::Base64::Encode(
        GhostUploadCheck::WithCleanRacerName(run.GhostData, std::move(record), uploader->Username));
    stored.IdempotencyKey = request.IdempotencyKey;
    stored.CreatedMs = now;
    stored.RaceLimit = tournament->Id == GlobalTournamentId ? 0 : tournament->RaceCount;
    const auto result = _context.Store.StoreRun(stored);
    if (result.Status == StoreRunStatus::LimitReached)
        return Refuse(409, "the race limit of this tournament is reached", "limit_reached");
    if (result.Status == StoreRunStatus::UnknownUser)
        return Refuse(401, "unknown user", "unknown_user");

    // A repeated request added no new run, so the caches stay valid. For a new one they are
    // dropped after StoreRun, because a read between an earlier drop and the store would keep the
    // old board.
    if (!result.Repeated)
    {
        _context.Answers.Forget(stored.Board);
        _context.Ranks.Forget(stored.Board);
    }
    _context.Stats.CountUpload(result.Repeated ? "repeated" : "stored");
    DTO::OrderedJson reply;
    reply["RunId"] = result.RunId;
    reply["NewBest"] = result.NewBest;
    reply["Count"] = result.RunsInTournament;
    return ApiResponse::Json(DTO::Json::Write(reply));
}

ApiResponse GhostRaceEndpoints::Sparring(const ApiRequest& request)
{
    // Braces evaluate from left to right, so the first bad parameter in this order is the one
    // reported. The UINT32_MAX limit makes the casts lossless.
    const BoardKey board{Query::RequiredNumber(request, "tournamentId", UINT32_MAX),
                         static_cast<uint32_t>(Query::RequiredNumber(request, "trackID", UINT32_MAX)),
                         static_cast<uint32_t>(Query::RequiredNumber(request, "trackVariantID", UINT32_MAX))};
    // Capped before the cache key is built, so requests above the cap share one entry.
    const auto count = std::min(Query::RequiredNumber(request, "count", UINT32_MAX), MaxSparringGhosts);
    // The caller is part of the key because the ghosts are chosen for that user; two users asking
    // about the same board get separate entries.
    return ApiResponse::Json(
        _context.Answers.Answer({AnswerCache::Kind::Sparring, board, *request.UserId, count},
                                [&]
                                {
                                    return RecordedTracks(SparringSelector::Choose(
                                        _context.Store, board, *request.UserId, count, &_context.Ranks));
                                }));
}

ApiResponse GhostRaceEndpoints::FinishedRaceCount(const ApiRequest& request)
{
    const uint64_t userId = Query::RequiredNumber(request, "userID", UINT64_MAX);
    if (userId != *request.UserId)
        throw ApiRefusal(403, "race counts are given only for the caller");
    const uint64_t tournamentId = Query::RequiredNumber(request, "tournamentId", UINT32_MAX);
    DTO::FinishedRaceCount reply;
    reply.Count = _context.Store.CountRuns(userId, tournamentId);
    return ApiResponse::Json(DTO::Json::Serialize(reply));
}

ApiResponse GhostRaceEndpoints::TopForTrackVariant(const ApiRequest& request)
{
    const BoardKey board{GlobalTournamentId,
                         static_cast<uint32_t>(Query::RequiredNumber(request, "trackID", UINT32_MAX)),
                         static_cast<uint32_t>(Query::RequiredNumber(request, "trackVariantID", UINT32_MAX))};
    // The flag picks both the body and the cache kind, so answers with and without ghosts do not
    // mix. Caller stays 0 in the key, because the list is the same for whoever asks.
    const bool withGhost = Query::OptionalFlag(request, "includeGhostData", false);
    // A missing count means 50, but one that is present and not a whole number is refused.
    const auto count =
        std::min(Query::OptionalNumber(request, "count", UINT32_MAX).value_or(50), MaxLeaderboardEntries);
    // With ghosts each entry is a whole RecordedTrack; without, the leaner LeaderboardEntry.
    return ApiResponse::Json(_context.Answers.Answer(
        {withGhost ? AnswerCache::Kind::TopWithGhosts : AnswerCache::Kind::Top, board, 0, count},
        [&]
        {
            const auto runs = _context.Store.Top(board, count, withGhost);
            return withGhost ? RecordedTracks(runs) : LeaderboardEntries(runs);
        }));
}

ApiResponse GhostRaceEndpoints::TopForTournament(const ApiRequest& request)
{
    const uint64_t tournamentId = Query::RequiredNumber(request, "tournamentId", UINT32_MAX);
    const auto trackId = static_cast<uint32_t>(Query::RequiredNumber(request, "trackId", UINT32_MAX));
    const auto count = std::min(Query::RequiredNumber(request, "count", UINT32_MAX), MaxLeaderboardEntries);
    const auto variant = _context.Tracks.VariantOf(trackId);
    if (!variant)
        throw ApiRefusal(400, "unknown track");
    const BoardKey board{tournamentId, trackId, *variant};
    // For the global tournament this key equals the one TopForTrackVariant builds without ghosts,
    // and both bodies are made the same way, so the two endpoints can share an entry.
    return ApiResponse::Json(
        _context.Answers.Answer({AnswerCache::Kind::Top, board, 0, count},
                                [&] { return LeaderboardEntries(_context.Store.Top(board, count, false)); }));
}

ApiResponse GhostRaceEndpoints::PlaceForTournament(const ApiRequest& request)
{
    const uint64_t tournamentId = Query::RequiredNumber(request, "tournamentId", UINT32_MAX);
    const auto trackId = static_cast<uint32_t>(Query::RequiredNumber(request, "trackId", UINT32_MAX));
    const auto count = std::min(Query::RequiredNumber(request, "count", UINT32_MAX), MaxNeighbours);
    const auto variant = _context.Tracks.VariantOf(trackId);
    if (!variant)
        throw ApiRefusal(400, "unknown track");
    const BoardPlace place =
        _context.Store.PlaceOf({tournamentId, trackId, *variant}, *request.UserId, count);
    std::vector<DTO::PlacedLeaderboardEntry> out;
    out.reserve(place.Rows.size());
    for (const auto& row : place.Rows)
    {
        DTO::PlacedLeaderboardEntry e;
        // The place comes from the row and not from its index, since a list built around the
        // caller can start below first place.
        e.Place = row.Place;
        e.User = WireRecords::ToWire(row.Run.User);
        e.RaceTime = row.Run.RaceTimeMs;
        out.push_back(std::move(e));
    }
    return ApiResponse::Json(ListJson(out));
}
} // namespace Montaro::Server
