#pragma once

#include "game/core/architecture/BuilderEntry.h"
#include "game/menus/MainMenuWindowPresenter.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

// The menu's interface: registers the profile and the player's control layout, brings up the presenters of
// every "GUIRoot" object and opens the main menu a frame later.
class MenuGUIBuilderEntry : public Hollowpine::Core::Architecture::BuilderEntry
{
public:
    static constexpr const char* RootTag = "GUIRoot";

    void SetMainWindowPresenter(MainMenuWindowPresenter* presenter) { _mainWindowPresenter = presenter; }
    // How many on-screen control layouts the race offers; the options window cycles through them.
    void SetInputLayouts(int count) { _inputLayouts = count; }

    void Initialize() override;
    void Deinitialize() override { Deinitialized(); }
    const Hollowpine::Core::Architecture::InitializeRequire* GetInitializeRequire() const override;

private:
    Runtime::Routine Build();

    Runtime::Ref<MainMenuWindowPresenter> _mainWindowPresenter; // set on the scene object
    int _inputLayouts = 1;
};
