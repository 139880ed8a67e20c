/*
 * Fetches race times from the server and hands them on as application models instead of wire DTOs.
 * A request method builds a query path, GetServerUrl turns it into an address, and a lambda
 * converts the DTO rows of the reply before calling onSuccess. GetEntries holds that path for the
 * two plain lists; the placed list repeats it because its rows also carry a place. No state is
 * kept here between calls.
 */
#include "game/online/LeaderboardsHttpHandler.h"

#include "game/models/dto/LeaderboardEntry.h"
#include "game/models/dto/PlacedLeaderboardEntry.h"
#include "game/online/DtoConversions.h"
#include "game/online/UrlEncoding.h"
#include "game/online/WebApiFailure.h"

namespace DTO = Montaro::Models::DTO;
using UrlEncoding::EscapeDataString;

namespace WebApi
{
namespace
{
// Takes int64_t so that both int and uint32_t arguments widen without loss: tournament 4294967295
// stays "4294967295" instead of turning negative.
std::string Query(int64_t value)
{
    return EscapeDataString(std::to_string(value));
}

// The lambda takes ownership of onSuccess, so the callback is still there when the reply comes
// after this call has returned. Rows keep the order of the reply; nothing is sorted here.
HttpHandler::RequestHandle GetEntries(const std::string& path,
                                      std::function<void(LeaderboardsHttpHandler::Entries)> onSuccess,
                                      std::function<void()> onFailed)
{
    return HttpHandler::Get<std::vector<DTO::LeaderboardEntry>>(
        HttpHandler::GetServerUrl(path),
        std::function<void(std::vector<DTO::LeaderboardEntry>)>(
            [onSuccess = std::move(onSuccess)](std::vector<DTO::LeaderboardEntry> entries)
            {
                LeaderboardsHttpHandler::Entries result;
                result.reserve(entries.size());
                for (const DTO::LeaderboardEntry& entry : entries)
                    result.push_back(Conversions::ToLeaderboardEntry(entry));
                // Calling an empty std::function throws, so the test lets a caller pass none. A
                // reply without rows still calls back, with an empty list.
                if (onSuccess)
                    onSuccess(std::move(result));
            }),
        Detail::Quiet(std::move(onFailed)));
}
} // namespace

// The row count is fixed at 50 and ghost data is left out. Track 3 with variant 1 gives the query
// "trackID=3&trackVariantID=1&includeGhostData=false&count=50".
HttpHandler::RequestHandle LeaderboardsHttpHandler::GetLeaderboard(int track, int trackVariant,
                                                                   std::function<void(Entries)> onSuccess,
                                                                   std::function<void()> onFailed)
{
    return GetEntries("GhostRace/TopForTrackVariant?trackID=" + Query(track) +
                          "&trackVariantID=" + Query(trackVariant) + "&includeGhostData=false&count=50",
                      std::move(onSuccess), std::move(onFailed));
}

HttpHandler::RequestHandle
LeaderboardsHttpHandler::GetTopRacesForTournament(uint32_t tournamentId, int trackId, int count,
                                                  std::function<void(Entries)> onSuccess,
                                                  std::function<void()> onFailed)
{
    return GetEntries("GhostRace/TopForTournament?tournamentId=" + Query(tournamentId) +
                          "&trackId=" + Query(trackId) + "&count=" + Query(count),
                      std::move(onSuccess), std::move(onFailed));
}

HttpHandler::RequestHandle
LeaderboardsHttpHandler::GetPlaceForTournament(uint32_t tournamentId, int trackId, int count,
                                               std::function<void(PlacedEntries)> onSuccess,
                                               std::function<void()> onFailed)
{
    return HttpHandler::Get<std::vector<DTO::PlacedLeaderboardEntry>>(
        HttpHandler::GetServerUrl("GhostRace/PlaceForTournament?tournamentId=" + Query(tournamentId) +
                                  "&trackId=" + Query(trackId) + "&count=" + Query(count)),
        std::function<void(std::vector<DTO::PlacedLeaderboardEntry>)>(
            [onSuccess = std::move(onSuccess)](std::vector<DTO::PlacedLeaderboardEntry> rows)
            {
                PlacedEntries result;
                result.reserve(rows.size());
                for (const DTO::PlacedLeaderboardEntry& row : rows)
                {
                    // The converter takes a LeaderboardEntry, so user and time are copied into a
                    // temporary one and the place travels beside the result. Members not copied
                    // here keep their defaults.
                    DTO::LeaderboardEntry entry;
                    entry.User = row.User;
                    entry.RaceTime = row.RaceTime;
                    result.push_back({row.Place, Conversions::ToLeaderboardEntry(entry)});
                }
                if (onSuccess)
                    onSuccess(std::move(result));
            }),
        Detail::Quiet(std::move(onFailed)));
}
} // namespace WebApi
