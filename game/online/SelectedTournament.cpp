/*
 * Swaps the tournament held in one registry slot and reads it back; without an application object,
 * reading gives null and selecting does nothing.
 */
#include "game/online/SelectedTournament.h"

#include "game/core/common/MontaroApp.h"

namespace Montaro::Models::Application
{
std::shared_ptr<Tournament> SelectedTournament::SelectedTournamentData()
{
    MontaroApp* app = MontaroApp::IsCreated() ? MontaroApp::Instance() : nullptr;
    return app ? app->Get<Tournament>(Key) : nullptr;
}

void SelectedTournament::Select(std::shared_ptr<Tournament> tournamentData)
{
    MontaroApp* app = MontaroApp::IsCreated() ? MontaroApp::Instance() : nullptr;
    if (app == nullptr)
        return;
    app->Detach(Key);
    app->Attach(Key, std::move(tournamentData));
}

void SelectedTournament::SelectGlobal()
{
    // Built anew on each call, so changes made to an earlier global tournament do not carry over.
    auto global = std::make_shared<Tournament>();
    global->Id = Tournament::GlobalID;
    global->Name = "GLOBAL";
    Select(std::move(global));
}
} // namespace Montaro::Models::Application
