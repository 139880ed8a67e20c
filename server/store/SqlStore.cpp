/*
 * Keeps users, tournaments and runs in SQL, with shared statements for SQLite and PostgreSQL and
 * two forms of those where the planners differ. Public methods bind their arguments, hand a
 * callback to Read or Write, and turn rows into records by column position, so a SELECT list and
 * its reader must change together. Write wraps the callback in a transaction, and on SQLite a
 * mutex lets in one writer at a time. StoreRun on SQLite goes further and queues uploads, so that
 * one thread commits a whole group for the others.
 */
#include "server/store/SqlStore.h"

#include <algorithm>
#include <chrono>

namespace Montaro::Server
{
namespace
{
// Four columns that ReadUser takes by position from wherever they start; the user table must be
// aliased u.
#define USER_COLUMNS "u.id, u.username, u.created_ms, u.avatar"
// The tournament fills columns 0 to 9 and its owner 10 to 13, as ReadTournament expects. The LEFT
// JOIN keeps tournaments without an owner, with NULL in the owner's columns.
#define TOURNAMENT_SELECT                                                                                    \
    "SELECT t.id, t.name, t.from_ms, t.to_ms, t.race_count, t.track_id, t.secret, t.is_public, "             \
    "t.lap_count, "                                                                                          \
    "t.created_ms, " USER_COLUMNS " FROM tournaments t LEFT JOIN users u ON u.id = t.owner_id"
#define BEST_SELECT "SELECT " USER_COLUMNS ", b.race_time_ms, b.run_id"
#define BEST_FROM " FROM best_runs b JOIN users u ON u.id = b.user_id"
#define BOARD_WHERE " WHERE b.tournament_id = $1 AND b.track_id = $2 AND b.variant_id = $3"

constexpr const char* FindUserByHash = "SELECT " USER_COLUMNS " FROM users u WHERE u.device_hash = $1";
// A device that already has a user returns no row, which is how SignInDevice learns that another
// sign-in got there first.
constexpr const char* InsertUser = "INSERT INTO users(device_hash, username, avatar, created_ms) "
                                   "VALUES($1, $2, $3, $4) ON CONFLICT(device_hash) DO NOTHING RETURNING id";
constexpr const char* NameUser = "UPDATE users SET username = $1 WHERE id = $2";
constexpr const char* FindUserById = "SELECT " USER_COLUMNS " FROM users u WHERE u.id = $1";
constexpr const char* UpdateUserInfo = "UPDATE users SET username = $1, avatar = $2 WHERE id = $3";
constexpr const char* FindTournamentById = TOURNAMENT_SELECT " WHERE t.id = $1";
constexpr const char* FindTournamentWithSecret = TOURNAMENT_SELECT " WHERE t.secret = $1";
// A taken secret returns no row instead of an error, and CreateTournament turns that into none. By
// SQL's default NULLs do not conflict with one another, so many tournaments can go without a
// secret.
constexpr const char* InsertTournament =
    "INSERT INTO tournaments(name, from_ms, to_ms, race_count, owner_id, track_id, secret, is_public, "
    "lap_count, "
    "created_ms) VALUES($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT(secret) DO NOTHING RETURNING id";
// Joining twice keeps the first row and its joined_ms.
constexpr const char* InsertMember = "INSERT INTO tournament_members(tournament_id, user_id, joined_ms) "
                                     "VALUES($1, $2, $3) ON CONFLICT DO NOTHING";
constexpr const char* SelectMember =
    "SELECT 1 FROM tournament_members WHERE tournament_id = $1 AND user_id = $2";
// Leaves out tournament 1 whatever its flags. The ID decides between equal end times, so the order
// is stable.
constexpr const char* SelectPublic = TOURNAMENT_SELECT
    " WHERE t.is_public = 1 AND t.id <> 1 AND t.to_ms >= $1 ORDER BY t.to_ms, t.id LIMIT $2";
// SQLite has no FOR UPDATE; this form only checks that the user exists.
constexpr const char* LockUserSqlite = "SELECT id FROM users WHERE id = $1";
constexpr const char* LockUserPostgres = "SELECT id FROM users WHERE id = $1 FOR UPDATE";
constexpr const char* SelectRunCount = "SELECT COUNT(*) FROM runs WHERE user_id = $1 AND tournament_id = $2";
constexpr const char* InsertRun =
    "INSERT INTO runs(user_id, tournament_id, track_id, variant_id, race_time_ms, "
    "created_ms) VALUES($1, $2, $3, $4, $5, $6) RETURNING id";
// One statement replaces time, run and ghost together, and only for a strictly better time: a tie keeps
// the earlier run.
constexpr const char* UpsertBest =
    "INSERT INTO best_runs(tournament_id, track_id, variant_id, user_id, run_id, race_time_ms, ghost_base64) "
    "VALUES($1, $2, $3, $4, $5, $6, $7) ON CONFLICT(tournament_id, track_id, variant_id, user_id) DO UPDATE "
    "SET "
    "run_id = excluded.run_id, race_time_ms = excluded.race_time_ms, ghost_base64 = excluded.ghost_base64 "
    "WHERE excluded.race_time_ms < best_runs.race_time_ms";
constexpr const char* SelectUploadKey =
    "SELECT run_id, new_best, run_count FROM upload_keys WHERE user_id = $1 AND idempotency_key = $2";
// The answer is kept with the key, so a repeat gets the same run ID, best flag and count as the
// first try.
constexpr const char* InsertUploadKey = "INSERT INTO upload_keys(user_id, idempotency_key, run_id, new_best, "
                                        "run_count, created_ms) VALUES($1, $2, $3, $4, $5, $6)";
constexpr const char* DeleteOldUploadKeys = "DELETE FROM upload_keys WHERE created_ms < $1";
constexpr const char* InsertRejected = "INSERT INTO rejected_runs(user_id, tournament_id, track_id, "
                                       "variant_id, race_time_ms, reason, ghost_base64, "
                                       "created_ms) VALUES($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id";
constexpr const char* SelectRejected =
    "SELECT id, user_id, tournament_id, track_id, variant_id, race_time_ms, "
    "reason, created_ms FROM rejected_runs WHERE id > $1 ORDER BY id LIMIT $2";
constexpr const char* SelectBest = BEST_SELECT BEST_FROM BOARD_WHERE " AND b.user_id = $4";
// The few rows a read keeps, joined to their users one index lookup each. PostgreSQL's generic plan
// cannot know that LIMIT $n is small and would hash the whole users table (or cache thousands of its
// rows) under every LIMIT; a LATERAL lookup that cannot be flattened keeps it to those rows.
#define USERS_OF(alias) " JOIN users u ON u.id = " alias ".user_id"
#define USERS_OF_PG(alias)                                                                                   \
    " CROSS JOIN LATERAL (SELECT id, username, created_ms, avatar FROM users WHERE id = " alias              \
    ".user_id LIMIT 1) u"
// The board's first rows from the rank index alone (covering, unless the ghost is wanted), then their
// users.
#define TOP_OF(inner, outer, users)                                                                          \
    "SELECT " USER_COLUMNS ", t.race_time_ms, t.run_id" outer " FROM (SELECT b.user_id, b.race_time_ms, "    \
    "b.run_id" inner " FROM best_runs b" BOARD_WHERE " ORDER BY b.race_time_ms, b.run_id LIMIT $4) t" users  \
    " ORDER BY t.race_time_ms, t.run_id"
// Index 0 is the SQLite form and 1 the PostgreSQL form, as Of returns them. The ORDER BY is
// repeated outside the join because a join need not keep the inner order; Top can therefore use
// the rows as they come.
constexpr const char* SelectTop[] = {TOP_OF("", "", USERS_OF("t")), TOP_OF("", "", USERS_OF_PG("t"))};
constexpr const char* SelectTopWithGhost[] = {
    TOP_OF(", b.ghost_base64", ", t.ghost_base64", USERS_OF("t")),
    TOP_OF(", b.ghost_base64", ", t.ghost_base64", USERS_OF_PG("t"))};
#define BOARD_ONLY " FROM best_runs b" BOARD_WHERE
#define MY_TIME "(SELECT race_time_ms FROM me)"
#define MY_RUN "(SELECT run_id FROM me)"
// One round trip: the caller's best (side 3) and the `count` runs of others nearest to it (side 0
// faster, 1 slower; the faster on a tie), or the top (side 2) when the caller has none. The candidates
// come from the rank index alone (it covers them), at most `count` each way; only the ones chosen are
// joined to their users and ghosts. The top's condition sits in its LIMIT so it is evaluated once.
#define GHOST_OF(alias)                                                                                      \
    " JOIN best_runs g ON g.tournament_id = $1 AND g.track_id = $2 AND g.variant_id = $3 AND g.user_id "     \
    "= " alias ".user_id"
#define GHOST_OF_PG(alias)                                                                                   \
    " CROSS JOIN LATERAL (SELECT ghost_base64 FROM best_runs WHERE tournament_id = $1 AND track_id = $2 "    \
    "AND variant_id = $3 AND user_id = " alias ".user_id LIMIT 1) g"
#define NEAR_COLUMNS "b.user_id, b.race_time_ms, b.run_id"
// Both sides compare (time, run ID) pairs, so equal times are split by the earlier run. Without a
// best, MY_TIME is NULL: the comparisons match nothing, sides 0 and 1 stay empty, and COALESCE
// makes the gap the time itself, so the top is chosen fastest first. With a best of 1000 and a $5
// of 1, rivals at 990 and 1010 are both 10 away and 990 is chosen. $5 also caps chosen, so it
// bounds the two sides together. The last SELECT adds an empty ghost to keep the columns equal.
#define NEARBY(users, ghosts)                                                                                \
    "WITH me AS (SELECT race_time_ms, run_id FROM best_runs b" BOARD_WHERE " AND b.user_id = $4), "          \
    "near AS (SELECT 0 AS side, f.* FROM (SELECT " NEAR_COLUMNS BOARD_ONLY                                   \
    " AND (b.race_time_ms, b.run_id) < (" MY_TIME ", " MY_RUN ") AND b.user_id <> $4"                        \
    " ORDER BY b.race_time_ms DESC, b.run_id DESC LIMIT $5) f "                                              \
    "UNION ALL SELECT 1, s.* FROM (SELECT " NEAR_COLUMNS BOARD_ONLY                                          \
    " AND (b.race_time_ms, b.run_id) > (" MY_TIME ", " MY_RUN ") AND b.user_id <> $4"                        \
    " ORDER BY b.race_time_ms, b.run_id LIMIT $5) s "                                                        \
    "UNION ALL SELECT 2, t.* FROM (SELECT " NEAR_COLUMNS BOARD_ONLY                                          \
    " ORDER BY b.race_time_ms, b.run_id LIMIT CASE WHEN EXISTS (SELECT 1 FROM me) THEN 0 ELSE $5 END) t), "  \
    "chosen AS (SELECT * FROM near ORDER BY ABS(race_time_ms - COALESCE(" MY_TIME ", 0)), race_time_ms, "    \
    "CASE WHEN side = 0 THEN -run_id ELSE run_id END LIMIT $5) "                                             \
    "SELECT c.side, " USER_COLUMNS ", c.race_time_ms, c.run_id, g.ghost_base64 FROM chosen c" users ghosts   \
    " UNION ALL SELECT 3, " USER_COLUMNS ", b.race_time_ms, b.run_id, ''" BEST_FROM BOARD_WHERE              \
    " AND b.user_id = $4"
constexpr const char* SelectNearby[] = {NEARBY(USERS_OF("c"), GHOST_OF("c")),
                                        NEARBY(USERS_OF_PG("c"), GHOST_OF_PG("c"))};
// The caller's best with the number of bests ahead of it (a walk of the rank index up to it), then the
// nearest rows on each side, each from the rank index and joined to their users.
#define PLACE_OF(users)                                                                                      \
    "SELECT " USER_COLUMNS ", t.race_time_ms, t.run_id, t.ahead FROM (SELECT b.user_id, b.race_time_ms, "    \
    "b.run_id, (SELECT COUNT(*) FROM best_runs a WHERE a.tournament_id = $1 AND a.track_id = $2 AND "        \
    "a.variant_id = $3 AND (a.race_time_ms, a.run_id) < (b.race_time_ms, b.run_id)) AS ahead" BOARD_ONLY     \
    " AND b.user_id = $4) t" users
// Walks away from the position given by $4 and $5, so < with DESC and > with ASC both yield the
// nearest rows. The opposite order would return the far ends of the board instead.
#define SIDE_OF(compare, order, users)                                                                       \
    "SELECT " USER_COLUMNS ", t.race_time_ms, t.run_id FROM (SELECT " NEAR_COLUMNS BOARD_ONLY                \
    " AND (b.race_time_ms, b.run_id) " compare " ($4, $5) ORDER BY b.race_time_ms " order                    \
    ", b.run_id " order " LIMIT $6) t" users
constexpr const char* SelectPlace[] = {PLACE_OF(USERS_OF("t")), PLACE_OF(USERS_OF_PG("t"))};
constexpr const char* SelectAhead[] = {SIDE_OF("<", "DESC", USERS_OF("t")),
                                       SIDE_OF("<", "DESC", USERS_OF_PG("t"))};
constexpr const char* SelectBehind[] = {SIDE_OF(">", "ASC", USERS_OF("t")),
                                        SIDE_OF(">", "ASC", USERS_OF_PG("t"))};
constexpr const char* SelectRank =
    "SELECT b.user_id, b.race_time_ms, b.run_id" BOARD_ONLY " ORDER BY b.race_time_ms, b.run_id LIMIT $4";
// A fixed list of user slots (unused ones hold 0, no user's ID), so the statement is prepared once.
#define BEST_OF(users)                                                                                       \
    "SELECT " USER_COLUMNS ", t.race_time_ms, t.run_id, t.ghost_base64 FROM (SELECT b.user_id, "             \
    "b.race_time_ms, b.run_id, b.ghost_base64" BOARD_ONLY                                                    \
    " AND b.user_id IN ($4, $5, $6, $7, $8, $9, $10, $11)) t" users
// The eight slots $4 to $11 must match MaxBestRunsOf, since BestRunsOf binds exactly that many
// after the board.
constexpr const char* SelectBestOf[] = {BEST_OF(USERS_OF("t")), BEST_OF(USERS_OF_PG("t"))};
constexpr const char* SelectUsers =
    "SELECT " USER_COLUMNS " FROM users u WHERE u.id > $1 ORDER BY u.id LIMIT $2";
constexpr const char* SelectRuns = "SELECT id, user_id, tournament_id, track_id, variant_id, race_time_ms, "
                                   "created_ms FROM runs WHERE id > $1 ORDER BY id LIMIT $2";
constexpr const char* SelectTournaments = TOURNAMENT_SELECT " WHERE t.id > $1 ORDER BY t.id LIMIT $2";

// The index of a statement's form for the dialect, in the arrays above.
size_t Of(SqlDialect dialect)
{
    return dialect == SqlDialect::Postgres ? 1 : 0;
}

// IDs and avatars are unsigned here but bound as signed integers. The cast keeps all 64 bits and
// UInt casts back, so 18446744073709551615 is sent as -1 and returns unchanged.
int64_t Signed(uint64_t v)
{
    return static_cast<int64_t>(v);
}

// Reads the USER_COLUMNS starting at column `at`: 0 when the user leads the row, 10 behind a
// tournament's own columns.
UserRecord ReadUser(const SqlRow& row, size_t at)
{
    return UserRecord{row.UInt(at), row.Text(at + 1), row.Int(at + 2), row.UInt(at + 3)};
}

TournamentRecord ReadTournament(const SqlRow& row)
{
    TournamentRecord t;
    t.Id = row.UInt(0);
    t.Name = row.Text(1);
    t.FromMs = row.Int(2);
    t.ToMs = row.Int(3);
    t.RaceCount = static_cast<uint32_t>(row.Int(4));
    t.TrackId = static_cast<uint32_t>(row.Int(5));
    t.Secret = row.Text(6);
    t.IsPublic = row.Int(7) != 0;
    t.LapCount = static_cast<uint32_t>(row.Int(8));
    t.CreatedMs = row.Int(9);
    // The owner's ID, which is NULL when the LEFT JOIN found no user.
    if (!row.IsNull(10))
        t.Owner = ReadUser(row, 10);
    return t;
}

RankedRun ReadRanked(const SqlRow& row)
{
    RankedRun r;
    r.User = ReadUser(row, 0);
    r.RaceTimeMs = row.Int(4);
    r.RunId = row.UInt(5);
    // Six columns mean a statement without ghosts. A seventh is taken for the ghost whatever it
    // holds, so callers must first remove other extra columns.
    if (row.Cells.size() > 6)
        r.GhostBase64 = row.Text(6);
    return r;
}

std::vector<RankedRun> ReadRankedRows(const std::vector<SqlRow>& rows)
{
    std::vector<RankedRun> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        out.push_back(ReadRanked(row));
    return out;
}

// Fills $1 to $3; callers append their own values from $4 on, in the order the statement numbers
// them.
std::vector<SqlValue> BoardParams(const BoardKey& b)
{
    return {Signed(b.TournamentId), int64_t{b.TrackId}, int64_t{b.TrackVariantId}};
}
} // namespace

SqlStore::SqlStore(SqlDialect dialect, size_t poolSize, ConnectionPool::Factory factory)
    : _dialect(dialect), _pool(poolSize, std::move(factory))
{
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Migration writes, so it holds the writers' mutex just as Write does on SQLite. If it throws,
    // no store is constructed.
    std::lock_guard lock(_writeMutex);
    auto lease = _pool.Acquire();
    SqlSchema::Migrate(*lease, _dialect, now);
}

std::string SqlStore::Kind() const
{
    return _dialect == SqlDialect::Sqlite ? "sqlite" : "postgresql";
}

// A connection found dead (the database restarted since it was made) costs no request: the call is
// tried once more on a fresh one. A read can always be repeated; a write only when it died before
// anything was sent (at BEGIN), since a lost COMMIT may have been applied.
template <class F> auto SqlStore::Read(F&& f)
{
    // The callback may run twice, so it must build its result afresh each time and leave nothing
    // behind in captured variables.
    for (int attempt = 0;; ++attempt)
    {
        auto lease = _pool.Acquire();
        try
        {
            return f(*lease);
        }
        catch (const StoreError&)
        {
            if (lease->IsHealthy())
                throw;
            lease.MarkDead();
            // The first dead link leads to one more pass, the second to the error. The lease ends
            // with each pass, before the next Acquire.
            if (attempt > 0)
                throw;
        }
    }
}

template <class F> auto SqlStore::Write(F&& f)
{
    // Locked before a connection is acquired, so SQLite writers waiting their turn hold none of
    // the pool's connections. PostgreSQL writers never lock it and run side by side.
    std::unique_lock lock(_writeMutex, std::defer_lock);
    if (_dialect == SqlDialect::Sqlite)
        lock.lock();
    for (int attempt = 0;; ++attempt)
    {
        auto lease = _pool.Acquire();
        try
        {
            // IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would take it at the
            // first write, where a transaction that has already read can fail as busy.
            lease->Execute(_dialect == SqlDialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
        }
        catch (const StoreError&)
        {
            if (lease->IsHealthy())
                throw;
            lease.MarkDead();
            if (attempt > 0)
                throw;
            continue;
        }
        try
        {
            // Held in a variable until COMMIT has succeeded, so a caller never gets a result that
            // was not committed. This is also why callbacks with nothing to report return 0.
            auto result = f(*lease);
            lease->Execute("COMMIT");
            return result;
        }
        catch (...)
        {
            // A failed ROLLBACK must not replace the error that led here: it is caught, the lease
            // is marked, and the bare throw below passes on the first error.
            try
            {
                lease->Execute("ROLLBACK");
            }
            catch (const StoreError&)
            {
                lease.MarkBroken();
            }
            if (!lease->IsHealthy())
                lease.MarkDead();
            throw;
        }
    }
}

int SqlStore::SchemaVersion()
{
    return Read(
        [](ISqlConnection& c)
        {
            // An aggregate gives one row even over an empty table, so at(0) holds and the version
            // is then 0.
            return static_cast<int>(
                c.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {}).at(0).Int(0));
        });
}

UserRecord SqlStore::SignInDevice(const std::string& deviceHash, uint64_t defaultAvatar, int64_t nowMs)
{
    // A known device is answered by this read alone, without a transaction or, on SQLite, the
    // writers' mutex.
    auto known = Read([&](ISqlConnection& c) { return c.Query(FindUserByHash, {deviceHash}); });
    if (!known.empty())
        return ReadUser(known[0], 0);
    return Write(
        [&](ISqlConnection& c)
        {
            const auto inserted =
                c.Query(InsertUser, {deviceHash, std::string(), Signed(defaultAvatar), nowMs});
            // The name needs the ID, which exists only after the insert: user 42 becomes Player42.
            // No row here means that another sign-in created the user after the read above, and
            // the select below returns that user, name included.
            if (!inserted.empty())
            {
                const uint64_t id = inserted[0].UInt(0);
                c.Run(NameUser, {"Player" + std::to_string(id), Signed(id)});
            }
            const auto rows = c.Query(FindUserByHash, {deviceHash});
            if (rows.empty())
                throw StoreError("the new user vanished");
            return ReadUser(rows[0], 0);
        });
}

std::optional<UserRecord> SqlStore::FindUser(uint64_t userId)
{
    const auto rows = Read([&](ISqlConnection& c) { return c.Query(FindUserById, {Signed(userId)}); });
    if (rows.empty())
        return std::nullopt;
    return ReadUser(rows[0], 0);
}

std::optional<UserRecord> SqlStore::UpdateUser(uint64_t userId, const std::string& name, uint64_t avatar)
{
    return Write(
        [&](ISqlConnection& c) -> std::optional<UserRecord>
        {
            // Both databases count matched rows even when the values stay the same, so 0 means
            // there is no such user.
            if (c.Run(UpdateUserInfo, {name, Signed(avatar), Signed(userId)}) == 0)
                return std::nullopt;
            const auto rows = c.Query(FindUserById, {Signed(userId)});
            return rows.empty() ? std::nullopt : std::optional(ReadUser(rows[0], 0));
        });
}

std::optional<TournamentRecord> SqlStore::FindTournament(uint64_t id)
{
    const auto rows = Read([&](ISqlConnection& c) { return c.Query(FindTournamentById, {Signed(id)}); });
    if (rows.empty())
        return std::nullopt;
    return ReadTournament(rows[0]);
}

std::optional<TournamentRecord> SqlStore::FindTournamentBySecret(const std::string& secret)
{
    // Tournaments without a secret are stored with NULL, so an empty secret can match none of them
    // and needs no query.
    if (secret.empty())
        return std::nullopt;
    const auto rows = Read([&](ISqlConnection& c) { return c.Query(FindTournamentWithSecret, {secret}); });
    if (rows.empty())
        return std::nullopt;
    return ReadTournament(rows[0]);
}

std::optional<TournamentRecord> SqlStore::CreateTournament(const TournamentRecord& t)
{
    return Write(
        [&](ISqlConnection& c) -> std::optional<TournamentRecord>
        {
            // A missing owner or secret is bound as NULL. An empty string would be an ordinary
            // value, and the second tournament without a secret would conflict with the first.
            const SqlValue owner = t.Owner ? SqlValue(Signed(t.Owner->Id)) : SqlValue();
            const SqlValue secret = t.Secret.empty() ? SqlValue() : SqlValue(t.Secret);
            const auto rows = c.Query(
                InsertTournament, {t.Name, t.FromMs, t.ToMs, int64_t{t.RaceCount}, owner, int64_t{t.TrackId},
                                   secret, int64_t{t.IsPublic ? 1 : 0}, int64_t{t.LapCount}, t.CreatedMs});
            if (rows.empty())
                return std::nullopt;
            // Read back in the same transaction, so the record carries its new ID and the owner's
            // stored user data; t.Id is not used.
            const auto stored = c.Query(FindTournamentById, {rows[0].Int(0)});
            if (stored.empty())
                throw StoreError("the new tournament vanished");
            return ReadTournament(stored[0]);
        });
}

void SqlStore::JoinTournament(uint64_t tournamentId, uint64_t userId, int64_t nowMs)
{
    Write(
        [&](ISqlConnection& c)
        {
            c.Run(InsertMember, {Signed(tournamentId), Signed(userId), nowMs});
            return 0;
        });
}

bool SqlStore::IsMember(uint64_t tournamentId, uint64_t userId)
{
    return Read(
        [&](ISqlConnection& c) {
            return !c.Query(SelectMember, {Signed(tournamentId), Signed(userId)}).empty();
        });
}

std::vector<TournamentRecord> SqlStore::ListPublicTournaments(int64_t endedAfterMs, size_t limit)
{
    const auto rows = Read(
        [&](ISqlConnection& c) {
            return c.Query(SelectPublic, {endedAfterMs, static_cast<int64_t>(limit)});
        });
    std::vector<TournamentRecord> out;
    for (const auto& row : rows)
        out.push_back(ReadTournament(row));
    return out;
}

// Runs inside a transaction the caller has opened: its own on PostgreSQL, a savepoint in the
// group's on SQLite. The order matters: lock the user, look for a repeat, check the limit, and
// only then write, so that a refusal leaves nothing to undo.
StoreRunResult SqlStore::StoreRunIn(ISqlConnection& c, const NewRun& run)
{
    StoreRunResult result;
    // The user's row lock (PostgreSQL) makes count-then-insert safe against the same user's uploads
    // racing on other processes; SQLite already has one writer at a time.
    const char* lockUser = _dialect == SqlDialect::Postgres ? LockUserPostgres : LockUserSqlite;
    if (c.Query(lockUser, {Signed(run.UserId)}).empty())
    {
        result.Status = StoreRunStatus::UnknownUser;
        return result;
    }
    // Under the user's lock: a repeat racing its first try waits for it and then finds its answer.
    if (!run.IdempotencyKey.empty())
    {
        // Checked before the limit, so a repeat of the run that used up the last race gets its
        // first answer and not LimitReached. The count returned is the one stored then, not the
        // current one.
        const auto seen = c.Query(SelectUploadKey, {Signed(run.UserId), run.IdempotencyKey});
        if (!seen.empty())
        {
            result.RunId = seen[0].UInt(0);
            result.NewBest = seen[0].Int(1) != 0;
            result.RunsInTournament = static_cast<uint32_t>(seen[0].Int(2));
            result.Repeated = true;
            return result;
        }
    }
    const auto count = static_cast<uint32_t>(
        c.Query(SelectRunCount, {Signed(run.UserId), Signed(run.Board.TournamentId)}).at(0).Int(0));
    // A limit of 0 means none. With a limit of 3, a count of 2 lets the run in and reports 3; the
    // next run finds 3 and is refused.
    if (run.RaceLimit > 0 && count >= run.RaceLimit)
    {
        result.Status = StoreRunStatus::LimitReached;
        result.RunsInTournament = count;
        return result;
    }
    const auto inserted =
        c.Query(InsertRun, {Signed(run.UserId), Signed(run.Board.TournamentId), int64_t{run.Board.TrackId},
                            int64_t{run.Board.TrackVariantId}, run.RaceTimeMs, run.CreatedMs});
    result.RunId = inserted.at(0).UInt(0);
    auto params = BoardParams(run.Board);
    // Continues BoardParams as $4 to $7 of UpsertBest.
    params.insert(params.end(), {Signed(run.UserId), Signed(result.RunId), run.RaceTimeMs, run.GhostBase64});
    // An equal or slower time fails the upsert's WHERE and changes no row. Against a best of
    // 61000, another 61000 gives 0 rows and 60999 gives 1; a first run is inserted and also gives
    // 1.
    result.NewBest = c.Run(UpsertBest, params) > 0;
    result.RunsInTournament = count + 1;
    // Written in the run's own transaction, so a key is never committed without its run. Refusals
    // are not remembered: a repeat after one is checked again from the start.
    if (!run.IdempotencyKey.empty())
        c.Run(InsertUploadKey,
              {Signed(run.UserId), run.IdempotencyKey, Signed(result.RunId), int64_t{result.NewBest ? 1 : 0},
               int64_t{result.RunsInTournament}, run.CreatedMs});
    return result;
}

StoreRunResult SqlStore::StoreRun(const NewRun& run)
{
    PruneUploadKeys(run.CreatedMs);
    if (_dialect == SqlDialect::Postgres)
        return Write([&](ISqlConnection& c) { return StoreRunIn(c, run); });

    // SQLite has one writer and syncs on every commit, so uploads are committed in groups: whoever
    // finds no commit in progress takes every upload queued so far into one transaction (each in its
    // own savepoint, so one failure spoils no other) and answers them all after the single sync.
    PendingRun mine{&run};
    std::unique_lock lock(_groupMutex);
    // The queue and the group hold pointers to a variable on this thread's stack, so the method
    // must not return before Done is set.
    _pending.push_back(&mine);
    // A thread that finds neither Done nor _committing set still has its upload in _pending, so
    // the group it takes includes its own and one pass is enough.
    while (!mine.Done)
    {
        if (_committing)
        {
            _groupDone.wait(lock);
            continue;
        }
        _committing = true;
        std::vector<PendingRun*> group;
        group.swap(_pending);
        // CommitGroup locks this mutex itself and would deadlock if it were still held. Uploads
        // arriving during the commit collect in _pending for the next group.
        lock.unlock();
        CommitGroup(group);
        lock.lock();
        _committing = false;
        // All must wake: those whose upload is done return, and one of those queued meanwhile
        // takes the next group. Waking a single thread could pick a finished one and leave the
        // others asleep.
        _groupDone.notify_all();
    }
    if (mine.Error)
        std::rethrow_exception(mine.Error);
    return mine.Result;
}

// Errors must not escape from the commit: StoreRun would leave _committing set, and later uploads
// would wait without end. They land in each PendingRun instead, for its own thread to rethrow. If
// the second of three uploads fails with a StoreError, the first and third still commit; if COMMIT
// fails, all three carry an error.
void SqlStore::CommitGroup(const std::vector<PendingRun*>& group)
{
    try
    {
        Write(
            [&](ISqlConnection& c)
            {
                for (PendingRun* p : group)
                {
                    c.Execute("SAVEPOINT upload");
                    try
                    {
                        p->Result = StoreRunIn(c, *p->Run);
                        c.Execute("RELEASE upload");
                    }
                    catch (const StoreError&)
                    {
                        p->Error = std::current_exception();
                        // ROLLBACK TO undoes the work but leaves the savepoint open. RELEASE then
                        // removes it, so the next upload starts at the same depth.
                        c.Execute("ROLLBACK TO upload");
                        c.Execute("RELEASE upload");
                    }
                }
                return 0;
            });
    }
    catch (...)
    {
        // Nothing of the group was committed: every upload in it fails, none is answered as stored.
        for (PendingRun* p : group)
            if (!p->Error)
                p->Error = std::current_exception();
    }
    // Done is set under the mutex because a waiter that sees it may return and destroy its
    // PendingRun. The group must not be touched after this loop.
    std::lock_guard lock(_groupMutex);
    for (PendingRun* p : group)
        p->Done = true;
}

// At most once a minute per process, in its own transaction, so an upload never waits on it and a
// failure costs nothing but this round (the rank of work: one index range of a minute's old keys).
void SqlStore::PruneUploadKeys(int64_t nowMs)
{
    int64_t last = _lastPruneMs.load();
    // Of several uploads that find the interval over, the exchange lets one through; the others
    // see a changed value and leave. The time is set before the delete, so a failed round also
    // waits for the next interval.
    if (nowMs - last < UploadKeyPruneIntervalMs || !_lastPruneMs.compare_exchange_strong(last, nowMs))
        return;
    try
    {
        Write(
            [&](ISqlConnection& c)
            {
                c.Run(DeleteOldUploadKeys, {nowMs - UploadKeyLifetimeMs});
                return 0;
            });
    }
    catch (const StoreError&)
    {
        // Another process pruning the same rows, or a lost connection: the next round tries again.
    }
}

uint64_t SqlStore::StoreRejectedRun(const NewRun& run, const std::string& reason)
{
    return Write(
        [&](ISqlConnection& c)
        {
            return c
                .Query(InsertRejected, {Signed(run.UserId), Signed(run.Board.TournamentId),
                                        int64_t{run.Board.TrackId}, int64_t{run.Board.TrackVariantId},
                                        run.RaceTimeMs, reason, run.GhostBase64, run.CreatedMs})
                .at(0)
                .UInt(0);
        });
}

std::vector<RejectedRunListing> SqlStore::ListRejectedRuns(size_t limit, uint64_t afterId)
{
    const auto rows = Read(
        [&](ISqlConnection& c) {
            return c.Query(SelectRejected, {Signed(afterId), static_cast<int64_t>(limit)});
        });
    std::vector<RejectedRunListing> out;
    for (const auto& row : rows)
        out.push_back(RejectedRunListing{
            row.UInt(0),
            row.UInt(1),
            {row.UInt(2), static_cast<uint32_t>(row.Int(3)), static_cast<uint32_t>(row.Int(4))},
            row.Int(5),
            row.Text(6),
            row.Int(7)});
    return out;
}

std::vector<RankEntry> SqlStore::RankOf(const BoardKey& board, size_t limit)
{
    auto params = BoardParams(board);
    params.push_back(static_cast<int64_t>(limit));
    const auto rows = Read([&](ISqlConnection& c) { return c.Query(SelectRank, params); });
    std::vector<RankEntry> out;
    out.reserve(rows.size());
    for (const auto& row : rows)
        out.push_back(RankEntry{row.Int(1), row.UInt(2), row.UInt(0)});
    return out;
}

std::vector<RankedRun> SqlStore::BestRunsOf(const BoardKey& board, const std::vector<uint64_t>& userIds)
{
    if (userIds.size() > MaxBestRunsOf)
        throw StoreError("too many users asked for at once");
    if (userIds.empty())
        return {};
    auto params = BoardParams(board);
    // The statement has eight user slots however many are asked for: three users give three IDs
    // and five zeros. A user listed twice still comes back once, and the rows arrive in no set
    // order.
    for (size_t i = 0; i < MaxBestRunsOf; ++i)
        params.push_back(i < userIds.size() ? Signed(userIds[i]) : int64_t{0});
    return ReadRankedRows(
        Read([&](ISqlConnection& c) { return c.Query(SelectBestOf[Of(_dialect)], params); }));
}

BoardPlace SqlStore::PlaceOf(const BoardKey& board, uint64_t userId, size_t count)
{
    return Read(
        [&](ISqlConnection& c)
        {
            BoardPlace place;
            auto params = BoardParams(board);
            params.push_back(Signed(userId));
            const auto own = c.Query(SelectPlace[Of(_dialect)], params);
            if (own.empty())
                return place;
            // Column 6 counts the bests ahead, so 4 ahead means place 5.
            const uint64_t myPlace = own[0].UInt(6) + 1;
            SqlRow mine = own[0];
            // That count sits in the seventh column, where ReadRanked would take it for a ghost.
            mine.Cells.pop_back();
            const RankedRun me = ReadRanked(mine);
            auto sideParams = BoardParams(board);
            sideParams.insert(sideParams.end(),
                              {me.RaceTimeMs, Signed(me.RunId), static_cast<int64_t>(count)});
            auto ahead = ReadRankedRows(c.Query(SelectAhead[Of(_dialect)], sideParams));
            const auto behind = ReadRankedRows(c.Query(SelectBehind[Of(_dialect)], sideParams));
            // The join keeps no order: ahead is nearest first, the list fastest first.
            const auto faster = [](const RankedRun& a, const RankedRun& b)
            { return a.RaceTimeMs != b.RaceTimeMs ? a.RaceTimeMs < b.RaceTimeMs : a.RunId < b.RunId; };
            std::sort(ahead.begin(), ahead.end(), faster);
            // Places count up from the first row shown. For place 5 with two rows ahead, `at`
            // starts at 3: those rows get 3 and 4, the caller gets 5 at OwnIndex 2, and the rows
            // behind get 6 and 7.
            uint64_t at = myPlace - ahead.size();
            for (auto& run : ahead)
                place.Rows.push_back({at++, std::move(run)});
            place.OwnIndex = place.Rows.size();
            place.Rows.push_back({at++, me});
            std::vector<RankedRun> later = behind;
            std::sort(later.begin(), later.end(), faster);
            for (auto& run : later)
                place.Rows.push_back({at++, std::move(run)});
            return place;
        });
}

uint32_t SqlStore::CountRuns(uint64_t userId, uint64_t tournamentId)
{
    return Read(
        [&](ISqlConnection& c)
        {
            return static_cast<uint32_t>(
                c.Query(SelectRunCount, {Signed(userId), Signed(tournamentId)}).at(0).Int(0));
        });
}

std::optional<RankedRun> SqlStore::BestRun(const BoardKey& board, uint64_t userId)
{
    auto params = BoardParams(board);
    params.push_back(Signed(userId));
    const auto rows = Read([&](ISqlConnection& c) { return c.Query(SelectBest, params); });
    if (rows.empty())
        return std::nullopt;
    return ReadRanked(rows[0]);
}

std::vector<RankedRun> SqlStore::Top(const BoardKey& board, size_t count, bool withGhost)
{
    auto params = BoardParams(board);
    params.push_back(static_cast<int64_t>(count));
    return ReadRankedRows(
        Read([&](ISqlConnection& c)
             { return c.Query((withGhost ? SelectTopWithGhost : SelectTop)[Of(_dialect)], params); }));
}

Neighbourhood SqlStore::Nearby(const BoardKey& board, uint64_t userId, size_t count)
{
    auto params = BoardParams(board);
    params.insert(params.end(), {Signed(userId), static_cast<int64_t>(count)});
    const auto rows = Read([&](ISqlConnection& c) { return c.Query(SelectNearby[Of(_dialect)], params); });
    Neighbourhood n;
    for (const auto& row : rows)
    {
        SqlRow ranked;
        // Column 0 is the side. Without it the user starts at column 0 and the ghost is the
        // seventh, as ReadRanked expects.
        ranked.Cells.assign(row.Cells.begin() + 1, row.Cells.end());
        switch (row.Int(0))
        {
        case 0:
            n.Faster.push_back(ReadRanked(ranked));
            break;
        case 1:
            n.Slower.push_back(ReadRanked(ranked));
            break;
        case 2:
            n.Top.push_back(ReadRanked(ranked));
            break;
        // Side 3, the caller's own best, whose ghost the statement leaves empty.
        default:
            n.Own = ReadRanked(ranked);
            break;
        }
    }
    // The join keeps no order: each side is put back nearest first (the top fastest first).
    const auto faster = [](const RankedRun& a, const RankedRun& b)
    { return a.RaceTimeMs != b.RaceTimeMs ? a.RaceTimeMs < b.RaceTimeMs : a.RunId < b.RunId; };
    // Swapping the arguments reverses the order: around an own time of 1000, faster runs of 970
    // and 990 become 990, 970, while slower ones are sorted 1010, 1030.
    std::sort(n.Faster.begin(), n.Faster.end(),
              [&](const RankedRun& a, const RankedRun& b) { return faster(b, a); });
    std::sort(n.Slower.begin(), n.Slower.end(), faster);
    std::sort(n.Top.begin(), n.Top.end(), faster);
    return n;
}

std::vector<UserRecord> SqlStore::ListUsers(size_t limit, uint64_t afterId)
{
    // Pages by ID: start with an afterId of 0, then pass the last ID received. Users added
    // meanwhile do not shift the rows of later pages, as an offset could.
    const auto rows = Read(
        [&](ISqlConnection& c) {
            return c.Query(SelectUsers, {Signed(afterId), static_cast<int64_t>(limit)});
        });
    std::vector<UserRecord> out;
    for (const auto& row : rows)
        out.push_back(ReadUser(row, 0));
    return out;
}

std::vector<RunListing> SqlStore::ListRuns(size_t limit, uint64_t afterId)
{
    const auto rows = Read(
        [&](ISqlConnection& c) {
            return c.Query(SelectRuns, {Signed(afterId), static_cast<int64_t>(limit)});
        });
    std::vector<RunListing> out;
    // Columns 2 to 4 form the board key, as in ListRejectedRuns.
    for (const auto& row : rows)
        out.push_back(
            RunListing{row.UInt(0),
                       row.UInt(1),
                       {row.UInt(2), static_cast<uint32_t>(row.Int(3)), static_cast<uint32_t>(row.Int(4))},
                       row.Int(5),
                       row.Int(6)});
    return out;
}

std::vector<TournamentRecord> SqlStore::ListTournaments(size_t limit, uint64_t afterId)
{
    const auto rows = Read(
        [&](ISqlConnection& c) {
            // Unlike ListPublicTournaments this applies no filter but the ID, so private and ended
            // tournaments and number 1 are listed too.
            return c.Query(SelectTournaments, {Signed(afterId), static_cast<int64_t>(limit)});
        });
    std::vector<TournamentRecord> out;
    for (const auto& row : rows)
        out.push_back(ReadTournament(row));
    return out;
}
} // namespace Montaro::Server
