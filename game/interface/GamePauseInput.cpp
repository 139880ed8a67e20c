/*
 * Turns input into requests to open the pause window. Awake builds the action map and binds it
 * from the current controls settings, and a later change of bindings runs the same binding step
 * again. Update polls the action and the frame's events, and both lead to Pause(), which decides
 * whether the window may open.
 */
#include "game/interface/GamePauseInput.h"

#include "game/controls/ControlsSettings.h"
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
    // _start points to an action held by the map in _actions, so it is valid just as long as that
    // map lives.
    _start = &_actions->AddAction("Pause", Runtime::InputActionType::Button);
    if (ControlsSettings* controls = ControlsSettings::Current())
        _bindingsChanged = controls->OnBindingsChanged.SubscribeScoped([this] { BindPause(); });
    BindPause();
}

// Replaces the whole binding list of the action. It dereferences _start, so Awake must have
// created the action first.
void GamePauseInput::BindPause()
{
    const ControlsSettings* controls = ControlsSettings::Current();
    const ControlBindings bindings = controls ? controls->Bindings() : ControlBindings::Defaults();
    std::vector<Runtime::InputBinding> paths;
    for (ControlSlot slot : AllControlSlots)
    {
        // Slots with an empty path are left out. If every slot is empty, the action gets an empty
        // list, and focus loss and Pause() still work.
        if (std::string path = bindings.Path(ControlAction::Pause, slot); !path.empty())
        {
            Runtime::InputBinding binding;
            binding.path = std::move(path);
            binding.action = _start->Name();
            paths.push_back(std::move(binding));
        }
    }
    // Paths from the bindings are checked controls, so this cannot fail.
    (void)_start->SetBindings(paths);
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
    // The null test lets Update run before Awake has made the action. Key press and focus loss
    // share one flag, so both in the same frame still call Pause() once.
    bool pause = _start && _start->WasPressedThisFrame();
    for (const Runtime::InputEvent& event : Runtime::InputSystem::Events().FrameEvents())
        if (event.type == Runtime::InputEventType::FocusLost)
            pause = true;
    if (pause)
        Pause();
}
