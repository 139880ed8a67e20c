/*
 * Draws one row of the tournament lists from two slots and passes clicks on to the handlers given
 * with them. Show stores the handlers, fills or hides the two cards, then switches the create
 * button and the spacer. The card subscriptions read the stored handlers when a click arrives.
 */
#include "game/menus/TournamentColumnCellView.h"

#include "game/menus/TournamentEntryPresenter.h"
#include "runtime/core/GameObject.h"

void TournamentColumnCellView::SetWidgets(TournamentEntryPresenter* first, TournamentEntryPresenter* second,
                                          Runtime::GameObject* createButton, Runtime::GameObject* spacer)
{
    _firstTournamentPresenter = first;
    _secondTournamentPresenter = second;
    _buttonGO = createButton;
    _spacer = spacer;
}

void TournamentColumnCellView::Show(const TournamentListSlot& first, const TournamentListSlot& second,
                                    JoinHandler join, RemoveHandler remove, CreateHandler create)
{
    _join = std::move(join);
    _remove = std::move(remove);
    _onButtonClick = std::move(create);
    ShowSlot(_firstTournamentPresenter, _firstClick, _firstRemove, first);
    ShowSlot(_secondTournamentPresenter, _secondClick, _secondRemove, second);
    // Only the second slot can bring up the create button and only the first the spacer. For a
    // first slot of kind Entry and a second of kind Create, the row shows one card and the button.
    if (Runtime::GameObject* button = _buttonGO.Get())
        button->SetActive(second.SlotKind == TournamentListSlot::Kind::Create);
    if (Runtime::GameObject* spacer = _spacer.Get())
        spacer->SetActive(first.SlotKind == TournamentListSlot::Kind::Spacer);
}

void TournamentColumnCellView::UI_CreateClick()
{
    if (_onButtonClick)
        _onButtonClick();
}

void TournamentColumnCellView::ShowSlot(Runtime::Ref<TournamentEntryPresenter>& entry,
                                        Runtime::ScopedSubscription& click,
                                        Runtime::ScopedSubscription& remove, const TournamentListSlot& slot)
{
    TournamentEntryPresenter* presenter = entry.Get();
    if (!presenter)
        return;
    // An Entry slot without a tournament is hidden like an empty one.
    const bool shown = slot.SlotKind == TournamentListSlot::Kind::Entry && slot.Entry.Tournament;
    presenter->GetGameObject().SetActive(shown);
    // Both subscriptions are dropped before the early return, so a card that becomes hidden keeps
    // no handler from the entry it showed before.
    click.Reset();
    remove.Reset();
    if (!shown)
        return;
    presenter->SetData(slot.Entry, slot.Type);
    click = presenter->OnClick.SubscribeScoped(
        [this](uint32_t id, const std::string& pwd, TournamentType type)
        {
            if (_join)
                _join(id, pwd, type);
        });
    remove = presenter->OnRemove.SubscribeScoped(
        [this](uint32_t id, TournamentType type)
        {
            if (_remove)
                _remove(id, type);
        });
}
