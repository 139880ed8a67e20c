#pragma once

#include "server/store/ConnectionPool.h"
#include "server/store/IStore.h"
#include "server/store/SqlSchema.h"

#include <mutex>

namespace Montaro::Server
{
// The store on an SQL database. Both back-ends run the same statements; they differ in how a write
// transaction starts (SQLite: one writer at a time in this process, BEGIN IMMEDIATE; PostgreSQL: row
// locks, so several server processes can share one database).
class SqlStore final : public IStore
{
public:
    SqlStore(SqlDialect dialect, size_t poolSize, ConnectionPool::Factory factory);

    std::string Kind() const override;
    int SchemaVersion() override;

    UserRecord SignInDevice(const std::string& deviceHash, uint64_t defaultAvatar, int64_t nowMs) override;
    std::optional<UserRecord> FindUser(uint64_t userId) override;
    std::optional<UserRecord> UpdateUser(uint64_t userId, const std::string& name, uint64_t avatar) override;

    std::optional<TournamentRecord> FindTournament(uint64_t id) override;
    std::optional<TournamentRecord> FindTournamentBySecret(const std::string& secret) override;
    std::optional<TournamentRecord> CreateTournament(const TournamentRecord& tournament) override;
    void JoinTournament(uint64_t tournamentId, uint64_t userId, int64_t nowMs) override;
    bool IsMember(uint64_t tournamentId, uint64_t userId) override;
    std::vector<TournamentRecord> ListPublicTournaments(int64_t endedAfterMs, size_t limit) override;

    StoreRunResult StoreRun(const NewRun& run) override;
    uint32_t CountRuns(uint64_t userId, uint64_t tournamentId) override;
    std::optional<RankedRun> BestRun(const BoardKey& board, uint64_t userId) override;
    std::vector<RankedRun> Top(const BoardKey& board, size_t count, bool withGhost) override;
    std::vector<RankedRun> Slower(const BoardKey& board, int64_t timeMs, uint64_t runId, uint64_t excludeUser,
                                  size_t count) override;
    std::vector<RankedRun> Faster(const BoardKey& board, int64_t timeMs, uint64_t runId, uint64_t excludeUser,
                                  size_t count) override;

    std::vector<UserRecord> ListUsers(size_t limit, uint64_t afterId) override;
    std::vector<RunListing> ListRuns(size_t limit, uint64_t afterId) override;
    std::vector<TournamentRecord> ListTournaments(size_t limit, uint64_t afterId) override;

private:
    template <class F> auto Read(F&& f);
    template <class F> auto Write(F&& f);

    SqlDialect _dialect;
    ConnectionPool _pool;
    std::mutex _writeMutex;
};
} // namespace Montaro::Server
