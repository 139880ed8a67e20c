/*
 * Mirrors one trait's progress, value and maximum in the view, re-reading all three at each
 * change. A null trait shows zeros.
 */
#include "game/interface/TraitPresenter.h"

void TraitPresenter::SetTrait(Trait* trait)
{
    TryDoInitialize();
    _changed.Reset();
    _trait = trait;
    if (_trait)
        _changed = _trait->OnValueChanged.SubscribeScoped([this](Trait&, const TraitValueChangeEventArgs&)
                                                          { Refresh(); });
    // The event reports only later changes, so the current values are pushed here.
    Refresh();
}

void TraitPresenter::Refresh()
{
    ITraitView* view = GetView();
    if (!view)
        return;
    view->SetProgress(_trait ? _trait->Progress() : 0.0f);
    view->SetCurrentValue(_trait ? _trait->Value() : 0.0f);
    view->SetMaxValue(_trait ? _trait->MaxValue() : 0.0f);
}
