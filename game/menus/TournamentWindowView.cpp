/*
 * Passes the list widget's join, remove and create events on as the window's own, and pushes
 * entries and the public state line down into the widgets. SetWidgets has to come first: until it
 * has stored the widgets, SetLists and SetPublicState find empty references and do nothing.
 */
#include "game/menus/TournamentWindowView.h"

#include "game/menus/TournamentListView.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"

void TournamentWindowView::SetWidgets(TournamentListView* list, Runtime::UI::Text* publicState,
                                      Runtime::GameObject* retry)
{
    _tournamentList = list;
    _publicState = publicState;
    _retry = retry;
    if (!list)
        return;
    _join = list->OnJoinTournament.SubscribeScoped(
        [this](uint32_t id, const std::string& pwd, TournamentType type)
        { OnJoinTournament.Raise(id, pwd, type); });
    _remove = list->OnRemoveTournament.SubscribeScoped([this](uint32_t id, TournamentType type)
                                                       { OnRemoveTournament.Raise(id, type); });
    // The window's own UI_CreateTournamentClick raises the same event, so a subscriber cannot tell
    // which button was pressed.
    _create = list->OnCreateButtonClicked.SubscribeScoped([this] { OnCreateTournamentClicked.Raise(); });
}

void TournamentWindowView::SetLists(const std::vector<TournamentEntryData>& publicEntries,
                                    const std::vector<TournamentEntryData>& privateEntries)
{
    if (TournamentListView* list = _tournamentList.Get())
        list->SetEntries(publicEntries, privateEntries);
}

void TournamentWindowView::SetPublicState(const std::string& text, bool retry)
{
    if (Runtime::UI::Text* state = _publicState.Get())
    {
        state->SetText(text);
        // An empty text switches the whole object off, while the retry button below follows its
        // own flag and not the text.
        state->GetGameObject().SetActive(!text.empty());
    }
    if (Runtime::GameObject* button = _retry.Get())
        button->SetActive(retry);
}

void TournamentWindowView::OnDestroy()
{
    // The handlers capture this view, so they are dropped before the base class tears down.
    _join.Reset();
    _remove.Reset();
    _create.Reset();
    WindowView::OnDestroy();
}
