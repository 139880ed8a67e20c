#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/interface/TraitView.h"
#include "game/vehicle/nitro/Trait.h"

// Follows one trait (the nitro fuel) and shows its progress and values.
class TraitPresenter : public Hollowpine::Core::Architecture::Presenter<ITraitView>
{
public:
    // Moves the subscription to trait (none: everything shows 0) and refreshes.
    void SetTrait(Trait* trait);

protected:
    void Initialize() override { Refresh(); }
    void Deinitialize() override { _changed.Reset(); }

private:
    void Refresh();

    // The trait belongs to a module that outlives this subscription's owner, or ends it first.
    Trait* _trait = nullptr;
    Runtime::ScopedSubscription _changed;
};
