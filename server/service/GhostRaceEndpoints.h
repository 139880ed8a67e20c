#pragma once

#include "server/service/ApiTypes.h"
#include "server/service/ServerContext.h"

namespace Montaro::Server
{
// Runs: upload, sparring ghosts, leaderboards and race counts.
class GhostRaceEndpoints
{
public:
    static constexpr uint64_t MaxSparringGhosts = 7;
    static constexpr uint64_t MaxLeaderboardEntries = 100;
    static constexpr uint64_t MaxRaceTimeMs = 60ull * 60 * 1000;

    explicit GhostRaceEndpoints(ServerContext& context) : _context(context) {}

    // POST GhostRace with a RecordedTrackToUpload.
    ApiResponse Upload(const ApiRequest& request);
    // GET GhostRace/SparringForTrackVariant?trackID=&trackVariantID=&tournamentId=&count=
    ApiResponse Sparring(const ApiRequest& request);
    // GET GhostRace/FinishedRaceCount?userID=&tournamentId=
    ApiResponse FinishedRaceCount(const ApiRequest& request);
    // GET GhostRace/TopForTrackVariant?trackID=&trackVariantID=&includeGhostData=&count= (global tournament)
    ApiResponse TopForTrackVariant(const ApiRequest& request);
    // GET GhostRace/TopForTournament?tournamentId=&trackId=&count=
    ApiResponse TopForTournament(const ApiRequest& request);
    // GET GhostRace/PlaceForTournament?tournamentId=&trackId=&count=: the caller's row with its place
    // and up to `count` rows on each side; an empty list when the caller has no run there.
    ApiResponse PlaceForTournament(const ApiRequest& request);

    static constexpr uint64_t MaxNeighbours = 10;

private:
    // Empty (no key) or a short token of letters, digits and -_. (a GUID fits).
    static bool IsUsableKey(const std::string& key);
    ApiResponse Refuse(int status, const std::string& reason, const std::string& outcome);

    ServerContext& _context;
};
} // namespace Montaro::Server
