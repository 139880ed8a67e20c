/*
 * Declares the SQL implementation of IStore: users, tournaments, runs and rejected uploads go
 * through one class that draws on a connection pool. The dialect and the connection factory are
 * given at construction, so callers use the same interface whichever database is behind it. Run
 * uploads have extra shared state, a list of pending entries with a mutex, a condition variable
 * and a flag, so that runs from several callers can be committed as a group.
 */
#pragma once

#include "server/store/ConnectionPool.h"
#include "server/store/IStore.h"
#include "server/store/SqlSchema.h"

#include <atomic>
#include <condition_variable>
#include <exception>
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
    Neighbourhood Nearby(const BoardKey& board, uint64_t userId, size_t count) override;

    std::vector<RankEntry> RankOf(const BoardKey& board, size_t limit) override;
    std::vector<RankedRun> BestRunsOf(const BoardKey& board, const std::vector<uint64_t>& userIds) override;
    // With count = 3 the result holds at most 7 rows: up to 3 faster, the caller's own and up to 3
    // slower. Near the top or bottom of the board there are fewer, so use OwnIndex to find the
    // caller's row, and check that Rows is not empty first.
    BoardPlace PlaceOf(const BoardKey& board, uint64_t userId, size_t count) override;
    uint64_t StoreRejectedRun(const NewRun& run, const std::string& reason) override;
    std::vector<RejectedRunListing> ListRejectedRuns(size_t limit, uint64_t afterId) override;

    // Upload keys are kept this long: a retry comes within minutes, not days.
    static constexpr int64_t UploadKeyLifetimeMs = 24 * 3600 * 1000;
    static constexpr int64_t UploadKeyPruneIntervalMs = 60 * 1000;

    std::vector<UserRecord> ListUsers(size_t limit, uint64_t afterId) override;
    std::vector<RunListing> ListRuns(size_t limit, uint64_t afterId) override;
    std::vector<TournamentRecord> ListTournaments(size_t limit, uint64_t afterId) override;

private:
    // One upload waiting for its group. Run is a borrowed pointer and the lists hold plain
    // pointers to these entries, so both the NewRun and the entry must outlive their time in the
    // group.
    struct PendingRun
    {
        const NewRun* Run;
        StoreRunResult Result;
        // Carries an exception from the committing thread to the one that waits; null means none
        // was captured.
        std::exception_ptr Error;
        bool Done = false;
    };

    // The return type is deduced from the body, so the definition must come before the first use
    // in the same source file.
    template <class F> auto Read(F&& f);
    template <class F> auto Write(F&& f);

    StoreRunResult StoreRunIn(ISqlConnection& c, const NewRun& run);
    void CommitGroup(const std::vector<PendingRun*>& group);
    void PruneUploadKeys(int64_t nowMs);

    SqlDialect _dialect;
    ConnectionPool _pool;
    std::mutex _writeMutex;
    std::mutex _groupMutex;
    // Wakeups can be spurious, so a waiter has to check its condition again under the mutex.
    std::condition_variable _groupDone;
    std::vector<PendingRun*> _pending;
    bool _committing = false;
    // Zero is the epoch, further from any current clock time than the prune interval of 60,000 ms.
    std::atomic<int64_t> _lastPruneMs{0};
};
} // namespace Montaro::Server
