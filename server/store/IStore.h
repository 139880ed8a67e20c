#pragma once

#include "server/store/StoreRecords.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Montaro::Server
{
// A store failure (connection lost, disk full, busy past the timeout). Whatever the call was writing
// is rolled back; the caller answers with a server error, never with success.
class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

// Where the server keeps users, tournaments and runs. Every method is safe to call from many threads;
// each one is a single transaction. SQL back-ends bind every value as a parameter.
class IStore
{
public:
    virtual ~IStore() = default;

    virtual std::string Kind() const = 0;
    virtual int SchemaVersion() = 0;

    // The user of this device, created on its first sign-in with the default avatar and a name made
    // from its new ID.
    virtual UserRecord SignInDevice(const std::string& deviceHash, uint64_t defaultAvatar, int64_t nowMs) = 0;
    virtual std::optional<UserRecord> FindUser(uint64_t userId) = 0;
    virtual std::optional<UserRecord> UpdateUser(uint64_t userId, const std::string& name,
                                                 uint64_t avatar) = 0;

    virtual std::optional<TournamentRecord> FindTournament(uint64_t id) = 0;
    virtual std::optional<TournamentRecord> FindTournamentBySecret(const std::string& secret) = 0;
    // None when the secret is taken already (the caller draws another one).
    virtual std::optional<TournamentRecord> CreateTournament(const TournamentRecord& tournament) = 0;
    virtual void JoinTournament(uint64_t tournamentId, uint64_t userId, int64_t nowMs) = 0;
    virtual bool IsMember(uint64_t tournamentId, uint64_t userId) = 0;
    // Public tournaments (the global one aside) ending at or after `endedAfterMs`, soonest end first.
    virtual std::vector<TournamentRecord> ListPublicTournaments(int64_t endedAfterMs, size_t limit) = 0;

    // Adds the run and, when it beats the user's best on its board, makes it the best (time, run and
    // ghost together). Refused without writing anything when the user has used up the race limit.
    virtual StoreRunResult StoreRun(const NewRun& run) = 0;
    virtual uint32_t CountRuns(uint64_t userId, uint64_t tournamentId) = 0;
    // The user's best on the board, without its ghost.
    virtual std::optional<RankedRun> BestRun(const BoardKey& board, uint64_t userId) = 0;
    // Best runs by time, ties by the earlier run.
    virtual std::vector<RankedRun> Top(const BoardKey& board, size_t count, bool withGhost) = 0;
    // Up to `count` runs on each side of the user's best, with their ghosts (see Neighbourhood).
    virtual Neighbourhood Nearby(const BoardKey& board, uint64_t userId, size_t count) = 0;

    // The board's first `limit` bests in its order, from the rank index alone.
    virtual std::vector<RankEntry> RankOf(const BoardKey& board, size_t limit) = 0;
    // These users' bests on the board, with their ghosts (users without one are left out).
    virtual std::vector<RankedRun> BestRunsOf(const BoardKey& board,
                                              const std::vector<uint64_t>& userIds) = 0;
    static constexpr size_t MaxBestRunsOf = 8;
    // The caller's place on the board with its neighbours, in one read.
    virtual BoardPlace PlaceOf(const BoardKey& board, uint64_t userId, size_t count) = 0;
    // Keeps a run whose ghost failed the course check, with the reason; it reaches no board and no
    // race count. Returns its ID.
    virtual uint64_t StoreRejectedRun(const NewRun& run, const std::string& reason) = 0;
    // For the operator's admin commands.
    virtual std::vector<RejectedRunListing> ListRejectedRuns(size_t limit, uint64_t afterId) = 0;
    virtual std::vector<UserRecord> ListUsers(size_t limit, uint64_t afterId) = 0;
    virtual std::vector<RunListing> ListRuns(size_t limit, uint64_t afterId) = 0;
    virtual std::vector<TournamentRecord> ListTournaments(size_t limit, uint64_t afterId) = 0;
};

// Opens "sqlite:PATH" or "postgresql://..." (also "postgres://"), applying pending schema migrations.
std::unique_ptr<IStore> OpenStore(const std::string& url, size_t poolSize,
                                  const std::string& sqliteSynchronous);
} // namespace Montaro::Server
