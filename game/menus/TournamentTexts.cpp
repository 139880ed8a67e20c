/*
 * Builds the short texts for a tournament's state and race count, and the log line for a join. The
 * functions keep no state; the current time is passed in.
 */
#include "game/menus/TournamentTexts.h"

#include "game/models/application/Tournament.h"
#include "game/models/application/UserProfile.h"

namespace TournamentTexts
{
using Montaro::Models::Application::Tournament;

std::string Status(const Tournament& tournament, Runtime::DateTime nowUtc)
{
    switch (tournament.GetStatus(nowUtc))
    {
    case Tournament::Status::Waiting:
        return "Waiting";
    case Tournament::Status::Expired:
        return "Expired";
    case Tournament::Status::Active:
        break;
    }
    // Only an active tournament gets here. Both divisions round down: 5400 seconds gives "1 h",
    // 3599 gives "59 m" and 45 gives "0 m".
    const double seconds = tournament.To.SecondsSince(nowUtc);
    const auto hours = static_cast<int64_t>(seconds / 3600.0);
    if (hours <= 0)
        return std::to_string(static_cast<int64_t>(seconds / 60.0)) + " m";
    return std::to_string(hours) + " h";
}

std::string RaceButton(uint32_t finished, uint32_t raceCount)
{
    // A race count of 0 means there is no limit, so no progress is shown; 3 finished of 10 gives
    // "race (3/10)".
    if (raceCount == 0)
        return "race";
    return "race (" + std::to_string(finished) + "/" + std::to_string(raceCount) + ")";
}

} // namespace TournamentTexts

namespace TournamentTexts
{
// A tournament without an owner is logged with an empty owner name.
std::string JoinLogLine(const Montaro::Models::Application::Tournament& tournament)
{
    return "Join tournament id=" + std::to_string(tournament.Id) + " name=\"" + tournament.Name +
           "\" from=" + tournament.From.ToIso8601() + " to=" + tournament.To.ToIso8601() +
           " raceCount=" + std::to_string(tournament.RaceCount) + " owner=\"" +
           (tournament.Owner ? tournament.Owner->Username() : std::string()) +
           "\" track=" + std::to_string(tournament.TrackId);
}
} // namespace TournamentTexts
