#pragma once

#include "game/core/ui/WindowPresenter.h"
#include "game/interface/windows/GamePauseWindowView.h"

#include <string>

// Resume closes the pause window; restart loads the race scene again; menu loads the menu scene;
// settings opens the options window over it.
class GamePauseWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<GamePauseWindowView>
{
public:
    // The scenes the buttons lead to, set by the interface scene.
    void SetScenes(std::string menuLoadScene, std::string gameLoadScene)
    {
        _menuLoadScene = std::move(menuLoadScene);
        _gameLoadScene = std::move(gameLoadScene);
    }

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    std::string _menuLoadScene;
    std::string _gameLoadScene;
    Runtime::ScopedSubscription _reset;
    Runtime::ScopedSubscription _resume;
    Runtime::ScopedSubscription _menu;
    Runtime::ScopedSubscription _settings;
};
