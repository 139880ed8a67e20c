#pragma once

#include "game/menus/TournamentEntryPresenter.h"
#include "game/menus/TournamentListSlot.h"
#include "game/menus/components/ListItemView.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

// A row of the tournament lists: two tournament cards, or the create button in the second place, or
// the spacer between the public and the private lists.
class TournamentColumnCellView : public ListItemView
{
public:
    using JoinHandler = std::function<void(uint32_t id, const std::string& pwd, TournamentType type)>;
    using RemoveHandler = std::function<void(uint32_t id, TournamentType type)>;
    using CreateHandler = std::function<void()>;

    // Set when the cell is built.
    void SetWidgets(TournamentEntryPresenter* first, TournamentEntryPresenter* second,
                    Runtime::GameObject* createButton, Runtime::GameObject* spacer);

    void Show(const TournamentListSlot& first, const TournamentListSlot& second, JoinHandler join,
              RemoveHandler remove, CreateHandler create);
    // Bound to the create button.
    void UI_CreateClick();

private:
    void ShowSlot(Runtime::Ref<TournamentEntryPresenter>& entry, Runtime::ScopedSubscription& click,
                  Runtime::ScopedSubscription& remove, const TournamentListSlot& slot);

    Runtime::Ref<TournamentEntryPresenter> _firstTournamentPresenter, _secondTournamentPresenter;
    Runtime::Ref<Runtime::GameObject> _buttonGO, _spacer;
    Runtime::ScopedSubscription _firstClick, _firstRemove, _secondClick, _secondRemove;
    JoinHandler _join;
    RemoveHandler _remove;
    CreateHandler _onButtonClick;
};
