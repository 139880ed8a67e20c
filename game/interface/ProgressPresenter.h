#pragma once

#include "game/core/architecture/Presenter.h"
#include "game/core/common/IProgressable.h"
#include "game/interface/ProgressView.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

// Shows a progress source on its view: every change sets the fill and the change's title. It starts
// by itself once its object is made and its source set, with no scene assembly to wait for.
class ProgressPresenter : public Hollowpine::Core::Architecture::Presenter<IProgressView>
{
public:
    // source is a component implementing IProgressable (a loader, a scene's builder).
    void SetProgressable(Runtime::Component* source);

protected:
    void Awake() override { TryDoInitialize(); }
    void Initialize() override;
    void Deinitialize() override { _changed.Reset(); }

private:
    void Follow();

    Runtime::Ref<Runtime::Component> _iProgressableScript;
    Hollowpine::Core::Common::IProgressable* _progressable = nullptr; // _iProgressableScript's
    Runtime::ScopedSubscription _changed;
};
