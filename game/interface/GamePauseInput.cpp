#include "game/interface/GamePauseInput.h"

#include "game/core/ui/WindowManager.h"
#include "game/interface/windows/GamePauseWindowPresenter.h"
#include "runtime/input/InputAction.h"
#include "runtime/input/InputSystem.h"

void GamePauseInput::SetWindow(GamePauseWindowPresenter* window)
{
    _window = window;
}

void GamePauseInput::Awake()
{
    _actions = std::make_unique<Runtime::InputActionMap>("GamePause");
    _start = &_actions->AddAction("Pause", Runtime::InputActionType::Button);
    (void)_start->AddBinding("<Gamepad>/start");
}

void GamePauseInput::OnEnable()
{
    if (_actions)
        _actions->Enable();
}

void GamePauseInput::OnDisable()
{
    if (_actions)
        _actions->Disable();
}

void GamePauseInput::Pause()
{
    auto* manager = Hollowpine::Core::UI::WindowManager::Instance();
    GamePauseWindowPresenter* window = _window.Get();
    if (window && manager && !manager->IsAnyWindowOpened())
        window->OpenWindow();
}

void GamePauseInput::Update()
{
    bool pause = _start && _start->WasPressedThisFrame();
    for (const Runtime::InputEvent& event : Runtime::InputSystem::Events().FrameEvents())
        if (event.type == Runtime::InputEventType::FocusLost)
            pause = true;
    if (pause)
        Pause();
}
