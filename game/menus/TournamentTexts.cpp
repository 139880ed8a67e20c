#include "game/menus/TournamentTexts.h"

#include "game/models/application/Tournament.h"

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
    const double seconds = tournament.To.SecondsSince(nowUtc);
    const auto hours = static_cast<int64_t>(seconds / 3600.0);
    if (hours <= 0)
        return std::to_string(static_cast<int64_t>(seconds / 60.0)) + " m";
    return std::to_string(hours) + " h";
}

std::string RaceButton(uint32_t finished, uint32_t raceCount)
{
    if (raceCount == 0)
        return "race";
    return "race (" + std::to_string(finished) + "/" + std::to_string(raceCount) + ")";
}

} // namespace TournamentTexts
