#pragma once

#include "server/service/ApiTypes.h"
#include "server/service/ServerContext.h"

namespace Montaro::Server
{
// Private tournaments made by players, public ones listed for everyone, and the join secret.
class TournamentEndpoints
{
public:
    static constexpr size_t MaxNameCodePoints = 40;
    static constexpr uint32_t MaxRaceCount = 1000;
    static constexpr uint32_t MaxLapCount = 50;
    static constexpr int64_t MaxDurationMs = 366LL * 24 * 3600 * 1000;
    static constexpr int64_t PublicListGraceMs = 7LL * 24 * 3600 * 1000;
    static constexpr size_t MaxPublicListed = 100;

    explicit TournamentEndpoints(ServerContext& context) : _context(context) {}

    // POST Tournament/CreateTournament with a TournamentCreate; the reply is the join secret as a JSON
    // string.
    ApiResponse Create(const ApiRequest& request);
    // GET Tournament/GetTournament?id=
    ApiResponse Get(const ApiRequest& request);
    // GET Tournament/GetTournamentWithSecret?secret=: joins the caller; guesses are rate-limited.
    ApiResponse GetWithSecret(const ApiRequest& request);
    // GET Tournament/GetPublicTournaments
    ApiResponse ListPublic(const ApiRequest& request);

    // A new tournament with a fresh unique secret (shared with the admin command).
    static TournamentRecord Insert(IStore& store, TournamentRecord tournament);

private:
    bool MayShowSecret(const TournamentRecord& tournament, uint64_t userId);

    ServerContext& _context;
};
} // namespace Montaro::Server
