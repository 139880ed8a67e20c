#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the store keeps, in the server's own terms. Times are milliseconds since the Unix epoch (UTC).
namespace Montaro::Server
{
struct UserRecord
{
    uint64_t Id = 0;
    std::string Username;
    int64_t CreatedMs = 0;
    uint64_t Avatar = 0;
};

struct TournamentRecord
{
    uint64_t Id = 0;
    std::string Name;
    int64_t FromMs = 0;
    int64_t ToMs = 0;
    uint32_t RaceCount = 0;
    std::optional<UserRecord> Owner; // none for the global tournament and those made by an operator
    uint32_t TrackId = 0;
    std::string Secret; // empty when the tournament has none
    bool IsPublic = false;
    uint32_t LapCount = 0;
    int64_t CreatedMs = 0;
};

constexpr uint64_t GlobalTournamentId = 1;

// Runs on one board: a tournament, a track and its variant.
struct BoardKey
{
    uint64_t TournamentId = 0;
    uint32_t TrackId = 0;
    uint32_t TrackVariantId = 0;
};

struct NewRun
{
    uint64_t UserId = 0;
    BoardKey Board;
    int64_t RaceTimeMs = 0;
    std::string GhostBase64; // the compressed ghost record as it travels: Base64 text
    int64_t CreatedMs = 0;
    uint32_t RaceLimit = 0;     // runs allowed per user in the tournament; 0 = no limit
    std::string IdempotencyKey; // the client's key for this upload; a repeat gets the first answer
};

enum class StoreRunStatus
{
    Stored,
    LimitReached,
    UnknownUser,
};

struct StoreRunResult
{
    StoreRunStatus Status = StoreRunStatus::Stored;
    uint64_t RunId = 0;
    bool NewBest = false;
    uint32_t RunsInTournament = 0;
    bool Repeated = false; // the key was seen: the first upload's answer, nothing written
};

// A user's best run on a board.
struct RankedRun
{
    UserRecord User;
    int64_t RaceTimeMs = 0;
    uint64_t RunId = 0;
    // Ghosts are kept as the Base64 text they travel in, encoded once on upload rather than on every
    // download. Only when asked for.
    std::string GhostBase64;
};

// What sparring ghosts are chosen from, read in one go: the caller's best (without ghost), and the
// nearest other users' bests on either side of it, nearest first; or the top times when the caller
// has no run on the board.
struct Neighbourhood
{
    std::optional<RankedRun> Own;
    std::vector<RankedRun> Faster;
    std::vector<RankedRun> Slower;
    std::vector<RankedRun> Top;
};

// One best on a board, as its order needs it.
struct RankEntry
{
    int64_t RaceTimeMs = 0;
    uint64_t RunId = 0;
    uint64_t UserId = 0;
};

// A user's best with its place on the board (1 = fastest).
struct PlacedRun
{
    uint64_t Place = 0;
    RankedRun Run;
};

// The caller's best and up to `count` bests on each side of it, fastest first; empty when the
// caller has no run on the board.
struct BoardPlace
{
    std::vector<PlacedRun> Rows;
    size_t OwnIndex = 0; // the caller's row in Rows
};

// An upload whose ghost does not drive its course.
struct RejectedRunListing
{
    uint64_t Id = 0;
    uint64_t UserId = 0;
    BoardKey Board;
    int64_t RaceTimeMs = 0;
    std::string Reason;
    int64_t CreatedMs = 0;
};

struct RunListing
{
    uint64_t RunId = 0;
    uint64_t UserId = 0;
    BoardKey Board;
    int64_t RaceTimeMs = 0;
    int64_t CreatedMs = 0;
};
} // namespace Montaro::Server
