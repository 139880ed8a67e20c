#include "game/online/DtoConversions.h"

#include <ctime>

namespace WebApi::Conversions
{
namespace
{
// An absent user becomes an empty profile and not a null pointer, so the User of a converted track
// or leaderboard entry can be read without a null check.
std::shared_ptr<App::UserProfile> Profile(const std::optional<DTO::UserProfile>& user)
{
    return user ? ToUserProfile(*user) : std::make_shared<App::UserProfile>();
}
} // namespace

std::shared_ptr<App::UserProfile> ToUserProfile(const DTO::UserProfile& user)
{
    auto profile = ToOwnerProfile(user);
    profile->Id = user.Id;
    return profile;
}

std::shared_ptr<App::UserProfile> ToOwnerProfile(const DTO::UserProfile& user)
{
    return std::make_shared<App::UserProfile>(user);
}

std::shared_ptr<App::RecordedTrack> ToRecordedTrack(const DTO::RecordedTrack& track)
{
    auto result = std::make_shared<App::RecordedTrack>();
    result->User = Profile(track.User);
    // Copied in the server's unit, unlike the leaderboard time below, which is converted.
    result->RaceTime = track.RaceTime;
    result->GhostData = track.GhostData;
    return result;
}

std::shared_ptr<App::LeaderboardEntry> ToLeaderboardEntry(const DTO::LeaderboardEntry& entry)
{
    auto result = std::make_shared<App::LeaderboardEntry>();
    result->User = Profile(entry.User);
    // The cast comes before the division so that the fraction survives: 83456 becomes 83.456,
    // where an integer division would give 83.
    result->RaceTime = static_cast<float>(entry.RaceTime) / 1000.0f;
    return result;
}

std::shared_ptr<App::Tournament> ToTournament(const DTO::Tournament& tournament)
{
    auto result = std::make_shared<App::Tournament>();
    // Ids above 32 bits wrap: 4294967301 (2^32 + 5) becomes 5.
    result->Id = static_cast<uint32_t>(tournament.Id);
    result->Name = tournament.Name;
    result->From = tournament.From;
    result->To = tournament.To;
    result->RaceCount = tournament.RaceCount;
    // Without an owner the field keeps its default; no empty profile is put in its place as
    // Profile does for users.
    if (tournament.Owner)
        result->Owner = ToOwnerProfile(*tournament.Owner);
    result->TrackId = tournament.TrackId;
    result->Pwd = tournament.Pwd;
    result->DeepLink = tournament.DeepLink;
    result->IsPublic = tournament.IsPublic;
    result->LapCount = tournament.LapCount;
    return result;
}

Runtime::DateTime LocalToUtc(Runtime::DateTime localWallClock)
{
    const Runtime::DateParts parts = localWallClock.Parts();
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = parts.Year - 1900;
    tm.tm_mon = parts.Month - 1;
    tm.tm_mday = parts.Day;
    tm.tm_hour = parts.Hour;
    tm.tm_min = parts.Minute;
    tm.tm_sec = parts.Second;
    tm.tm_isdst = -1; // let the zone rules decide
    const std::time_t utc = std::mktime(&tm);
    // mktime returns -1 when it cannot represent the time; the input then goes back unshifted.
    if (utc == static_cast<std::time_t>(-1))
        return localWallClock;
    // std::tm has no milliseconds, so they are added back here. In a zone two hours ahead of UTC,
    // 14:30:00.250 becomes 12:30:00.250.
    return Runtime::DateTime::FromUnixMilliseconds(static_cast<int64_t>(utc) * 1000 + parts.Millisecond);
}

// Id, Owner, Pwd, DeepLink and IsPublic are not carried over. The argument must still hold local
// times: passing one already in UTC would shift it twice.
DTO::TournamentCreate ToTournamentCreate(const App::Tournament& tournament)
{
    DTO::TournamentCreate create;
    create.Name = tournament.Name;
    create.From = LocalToUtc(tournament.From);
    create.To = LocalToUtc(tournament.To);
    create.RaceCount = tournament.RaceCount;
    create.TrackId = tournament.TrackId;
    create.LapCount = tournament.LapCount;
    return create;
}
} // namespace WebApi::Conversions
