#pragma once

#include "game/models/application/Tournament.h"

#include <memory>

namespace Montaro::Models::Application
{
// The "SelectedTournament" slot of the application registry: what the next race counts for.
class SelectedTournament
{
public:
    static constexpr const char* Key = "SelectedTournament";

    static std::shared_ptr<Tournament> SelectedTournamentData();
    static void Select(std::shared_ptr<Tournament> tournamentData);
    // A new global tournament: Id 1, Name "GLOBAL", everything else at its default.
    static void SelectGlobal();
};
} // namespace Montaro::Models::Application
