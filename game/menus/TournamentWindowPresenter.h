#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/CreateTournamentPresenter.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/JoinTournamentPresenter.h"
#include "game/menus/TournamentEntryData.h"
#include "game/menus/TournamentWindowView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RaceDataCatalogue;
namespace Montaro::Models::Application
{
class GameDesignDatabase;
class Tournament;
class TournamentDBData;
} // namespace Montaro::Models::Application

// The tournament window's logic: the player's private tournaments from the local store and the public
// ones from the server, reloaded each time the window shows and whenever the store changes; a tapped
// entry opens the custom race window on it.
class TournamentWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<TournamentWindowView>,
                                  public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    static constexpr const char* LoadingText = "Loading public tournaments...";
    static constexpr const char* EmptyText = "No public tournaments right now";
    static constexpr const char* FailedText = "Could not load the public tournaments";

    // Keeps a tournament fetched by its code as a private one (logging the join without the code).
    void AddPrivateTournament(const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament)
    {
        AddPrivateTournament(_tournamentDB.get(), tournament);
    }
    static void
    AddPrivateTournament(Montaro::Models::Application::TournamentDBData* store,
                         const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament);

    // The lists as shown last.
    const std::vector<TournamentEntryData>& PublicEntries() const { return _publicEntries; }
    const std::vector<TournamentEntryData>& PrivateEntries() const { return _privateEntries; }

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void Reload();
    void LoadPrivateList();
    void LoadPublicList();
    void
    ShowPublic(const std::vector<std::shared_ptr<Montaro::Models::Application::Tournament>>& tournaments);
    void ShowLists();
    // Entries for the tournaments whose track the catalogue and the game data know, by status.
    std::vector<TournamentEntryData>
    MakeEntries(std::vector<std::shared_ptr<Montaro::Models::Application::Tournament>> tournaments,
                bool leaveEnabled, bool namedError) const;
    void OnJoinTournament(uint32_t id, TournamentType type);
    void OnRemoveTournament(uint32_t id, TournamentType type);
    void OpenCustomRace(const std::shared_ptr<Montaro::Models::Application::Tournament>& tournament);

    Runtime::Ref<JoinTournamentPresenter> _joinTournamentPresenter;                // injected
    std::shared_ptr<Montaro::Models::Application::TournamentDBData> _tournamentDB; // injected
    Runtime::Ref<CustomRacePresenter> _customRacePresenter;                        // injected
    Runtime::Ref<CreateTournamentPresenter> _createTournamentPresenter;            // injected
    std::shared_ptr<RaceDataCatalogue> _raceDataCatalogue;                         // injected
    std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> _gdd;        // injected

    std::vector<TournamentEntryData> _publicEntries, _privateEntries;
    // Answers to an older public-list request are dropped.
    uint64_t _publicRequest = 0;
    Runtime::ScopedSubscription _shown, _dbChange, _find, _create, _retry, _join, _remove;
};
