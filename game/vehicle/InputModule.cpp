/*
 * Turns the player's action set into a steering and throttle pair for other modules to poll, and
 * raises events for boost and for input going live. Initialize builds the action set and its
 * subscriptions, the race's start and finish then open and close the gate _readInputs, and Update
 * refreshes _inputValue while that gate is open. Deinitialize takes all of it down again.
 */
#include "game/vehicle/InputModule.h"

#include "game/controls/ControlsSettings.h"
#include "game/race/Race.h"
#include "runtime/core/Log.h"
#include "runtime/math/Mathf.h"

using Hollowpine::Core::Architecture::Field;
using Hollowpine::Core::Architecture::InjectAttribute;
using Hollowpine::Core::Architecture::MemberAccess;
using Hollowpine::Core::Architecture::MemberTable;

const MemberTable& InputModule::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<InputModule>({
        Field("Race", &InputModule::Race, MemberAccess::Public, InjectAttribute()),
    });
    return table;
}

void InputModule::SetInputSensitivity(float value)
{
    _inputSensitivity = Runtime::Mathf::Clamp01(value);
}

void InputModule::SetInputGravity(float value)
{
    _inputGravity = Runtime::Mathf::Clamp01(value);
}

void InputModule::Initialize()
{
    // A repeated Initialize tears the old set down first, while its boost handle and bindings
    // still belong to it.
    if (_mainInputSystem)
        Deinitialize();
    _mainInputSystem = std::make_unique<MainInputSystem>();
    _boostHandle = _mainInputSystem->Gameplay.Boost().Performed.Subscribe(
        [this](const Runtime::InputAction::CallbackContext&)
        {
            if (_readInputs)
                OnNitroTriggered.Raise();
        });
    // Must exist before the first ApplyControlBindings, because its constructor copies the
    // bindings the set was described with.
    _bindings = std::make_unique<MainInputBindings>(*_mainInputSystem);
    if (ControlsSettings* controls = ControlsSettings::Current())
        _bindingsChanged = controls->OnBindingsChanged.SubscribeScoped([this] { ApplyControlBindings(); });
    ApplyControlBindings();
    _mainInputSystem->Enable();
    if (Race)
    {
        _raceStarted = Race->OnStarted.SubscribeScoped([this] { EnableInput(); });
        _raceFinished = Race->OnFinished.SubscribeScoped([this] { DisableInput(); });
    }
}

void InputModule::Deinitialize()
{
    _raceStarted.Reset();
    _raceFinished.Reset();
    _bindingsChanged.Reset();
    // _bindings holds a bare pointer to the set, so it goes first.
    _bindings.reset();
    if (_mainInputSystem)
    {
        _mainInputSystem->Gameplay.Boost().Performed.Unsubscribe(_boostHandle);
        _mainInputSystem->Disable();
        _mainInputSystem.reset();
    }
}

void InputModule::OnDestroy()
{
    Deinitialize();
}

void InputModule::ApplyControlBindings()
{
    ControlsSettings* controls = ControlsSettings::Current();
    if (!_bindings || !controls)
        return;
    if (auto applied = _bindings->Apply(controls->Bindings()); !applied)
        Runtime::Log::Error("InputModule: the player's bindings cannot be used: " + applied.Error());
}

void InputModule::EnableInput()
{
    _readInputs = true;
    OnInputEnabled.Raise();
}

void InputModule::DisableInput()
{
    _readInputs = false;
    // Update stops writing once the gate is closed, so without this the last steering and throttle
    // would stay readable after the finish.
    _inputValue = Runtime::Vector2(0.0f, 0.0f);
}

void InputModule::Update()
{
    if (!_readInputs || !_mainInputSystem)
        return;
    const float s = _mainInputSystem->Gameplay.Steer().ReadValue<float>();
    float a = _mainInputSystem->Gameplay.Acceleration().ReadValue<float>();
    if (_automaticForward && Runtime::Mathf::Approximately(a, 0.0f))
        a = 1.0f;

    const float x = _inputValue.x;
    // Letting go or steering against the current sign moves by gravity, anything else by
    // sensitivity. The step starts from the stored, already squared value: with sensitivity 0.5
    // and s held at 1, x runs 0, 0.25, 0.5625, 1.
    const bool returning = s * x < 0.0f || Runtime::Mathf::Abs(s) < 0.1f;
    const float r = returning ? _inputGravity : _inputSensitivity;
    // A per-frame step, deliberately not scaled by time.
    const float m = Runtime::Mathf::MoveTowards(x, s, r);
    _inputValue = Runtime::Vector2(m * Runtime::Mathf::Abs(m), a);
}
