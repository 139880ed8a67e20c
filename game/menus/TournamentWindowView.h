#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/TournamentEntryData.h"
#include "game/menus/TournamentListView.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

// The tournament window: the public and private lists, find (join by code), create, and the public
// list's state line with its retry button.
class TournamentWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Tournaments"; }

    Runtime::Event<> OnFindTournamentClicked;
    Runtime::Event<> OnCreateTournamentClicked;
    Runtime::Event<> OnRetryClicked;
    Runtime::Event<uint32_t, const std::string&, TournamentType> OnJoinTournament;
    Runtime::Event<uint32_t, TournamentType> OnRemoveTournament;

    void SetWidgets(TournamentListView* list, Runtime::UI::Text* publicState, Runtime::GameObject* retry);

    void SetLists(const std::vector<TournamentEntryData>& publicEntries,
                  const std::vector<TournamentEntryData>& privateEntries);
    // Empty hides the line; the retry button shows with it when asked.
    void SetPublicState(const std::string& text, bool retry);

    void UI_FindTournamentClick() { OnFindTournamentClicked.Raise(); }
    void UI_CreateTournamentClick() { OnCreateTournamentClicked.Raise(); }
    void UI_RetryClick() { OnRetryClicked.Raise(); }

    void OnDestroy() override;

private:
    Runtime::Ref<TournamentListView> _tournamentList;
    Runtime::Ref<Runtime::UI::Text> _publicState;
    Runtime::Ref<Runtime::GameObject> _retry;
    Runtime::ScopedSubscription _join, _remove, _create;
};
