#pragma once

#include "runtime/platform/DateTime.h"

#include <cstdint>
#include <string>

namespace Montaro::Models::Application
{
class Tournament;
}

// The texts the tournament card and the custom race window show.
namespace TournamentTexts
{
// "Waiting", "Expired", or for an active tournament the time left until its end: whole hours as
// "h h", under an hour whole minutes as "m m".
std::string Status(const Montaro::Models::Application::Tournament& tournament, Runtime::DateTime nowUtc);

// "race (n/N)" with a race limit, else "race".
std::string RaceButton(uint32_t finished, uint32_t raceCount);
} // namespace TournamentTexts

namespace TournamentTexts
{
// What a join logs: id, name, dates, race count, owner and track; never the join code.
std::string JoinLogLine(const Montaro::Models::Application::Tournament& tournament);
} // namespace TournamentTexts
