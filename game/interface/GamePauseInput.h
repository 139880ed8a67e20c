#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/input/InputActionMap.h"

#include <functional>
#include <memory>

#include "game/interface/windows/GamePauseWindowPresenter.h"

// The ways into the pause window besides the back key: the player's pause bindings (P and the
// game-pad's Start button unless rebound), the window losing focus, and the on-screen pause button
// (Pause()). Nothing opens while another window has
// focus, so the results window is never covered.
class GamePauseInput : public Runtime::Component
{
public:
    void SetWindow(GamePauseWindowPresenter* window);
    void Pause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BindPause();

    Runtime::Ref<GamePauseWindowPresenter> _window;
    Runtime::ScopedSubscription _bindingsChanged;
    std::unique_ptr<Runtime::InputActionMap> _actions;
    Runtime::InputAction* _start = nullptr;
};
