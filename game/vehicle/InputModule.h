#pragma once

#include "game/vehicle/BaseModule.h"
#include "game/vehicle/MainInputBindings.h"
#include "game/vehicle/MainInputSystem.h"
#include "runtime/core/Event.h"
#include "runtime/math/Vector2.h"

#include <memory>

class Race;

// The player's steering and throttle. Reads the action set only between the race's start and finish;
// steering is smoothed per frame and stored as its signed square.
class InputModule : public BaseModule
{
public:
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

    void Initialize() override;
    void Deinitialize() override;
    void Update() override;
    void OnDestroy() override;

    void EnableInput();
    // Puts the player's current bindings on the action set (done at Initialize and on every change).
    void ApplyControlBindings();
    void DisableInput();
    // x = steering, y = acceleration, each -1..1.
    Runtime::Vector2 GetSteerAndAccelerationInputs() const { return _inputValue; }
    bool IsReadingInputs() const { return _readInputs; }
    // Null outside Initialize .. Deinitialize.
    MainInputSystem* InputSystem() const { return _mainInputSystem.get(); }

    // Editor values.
    float InputSensitivity() const { return _inputSensitivity; }
    void SetInputSensitivity(float value);
    float InputGravity() const { return _inputGravity; }
    void SetInputGravity(float value);
    bool AutomaticForward() const { return _automaticForward; }
    void SetAutomaticForward(bool value) { _automaticForward = value; }

    // The scene's running race, injected.
    std::shared_ptr<::Race> Race;

    Runtime::Event<> OnNitroTriggered;
    Runtime::Event<> OnInputEnabled;

private:
    float _inputSensitivity = 0.0f;
    float _inputGravity = 0.0f;
    bool _automaticForward = false;
    std::unique_ptr<MainInputSystem> _mainInputSystem;
    std::unique_ptr<MainInputBindings> _bindings;
    Runtime::ScopedSubscription _bindingsChanged;
    bool _readInputs = false;
    Runtime::Vector2 _inputValue;

    Runtime::EventHandle _boostHandle;
    Runtime::ScopedSubscription _raceStarted;
    Runtime::ScopedSubscription _raceFinished;
};
