#pragma once

#include "runtime/core/Component.h"
#include "runtime/math/AnimationCurve.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime::UI
{

// A small animation-state machine. Named states each drive property curves (time in the state, in
// seconds → a value given to a setter the owner bound) and raise events at normalised times of the
// state (0 on entry, 1 at its end, every loop for a looping state). Transitions go from one state, or
// from any state, to another: on a named trigger, at an exit time, or both; during a transition's
// duration both states run and each property blends from the old state's value to the new one's.
// A trigger stays set until a transition takes it or it is reset.
//
// Build it before its first update; stepping allocates nothing.
class Animator final : public Component
{
public:
    enum class UpdateMode
    {
        Normal,       // scaled time: stops while the game is paused
        UnscaledTime, // keeps running at time scale 0
    };

    static constexpr int AnyState = -1;

    // A property the states animate; returns its index.
    int BindProperty(std::string name, std::function<void(float)> setter);
    // Returns the state's index. A looping state repeats its length; another holds its end.
    int AddState(std::string name, float length, bool loop = false);
    void AddCurve(std::string_view state, std::string_view property, AnimationCurve curve);
    // Fires each time the state's normalised time reaches `normalizedTime`.
    void AddEvent(std::string_view state, float normalizedTime, std::function<void()> action);
    // An empty trigger needs an exit time (normalised time of `from`); a negative exit time means
    // the trigger alone decides. `from` may be AnyState.
    void AddTransition(std::string_view from, std::string_view to, std::string_view trigger,
                       float duration = 0.0f, float exitTime = -1.0f);
    void AddAnyStateTransition(std::string_view to, std::string_view trigger, float duration = 0.0f);
    // Entered on the first step; the first state added when none is set.
    void SetDefaultState(std::string_view state);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to a state at once (no blend), firing its entry events.
    void Play(std::string_view state);

    UpdateMode GetUpdateMode() const { return _updateMode; }
    void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }

    // Empty before the first step.
    const std::string& CurrentStateName() const;
    float NormalizedTime() const;
    bool IsInTransition() const { return _previous >= 0; }

    // Advances by `seconds`; Update calls it with the frame time of its mode.
    void Step(float seconds);
    void Update() override;

private:
    struct Curve
    {
        int property = 0;
        AnimationCurve curve;
    };
    struct StateEvent
    {
        float normalizedTime = 0.0f;
        std::function<void()> action;
    };
    struct State
    {
        std::string name;
        float length = 1.0f;
        bool loop = false;
        std::vector<Curve> curves;
        std::vector<StateEvent> events;
    };
    struct Transition
    {
        int from = AnyState;
        int to = 0;
        int trigger = -1;
        float duration = 0.0f;
        float exitTime = -1.0f;
    };
    struct Trigger
    {
        std::string name;
        bool set = false;
    };
    struct Property
    {
        std::string name;
        std::function<void(float)> setter;
        // Scratch for one step: the value of the state blended from, and whether it has one.
        float from = 0.0f;
        bool hasFrom = false;
    };

    int FindState(std::string_view name) const;
    int RequireState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    int TriggerIndex(std::string_view name);
    float Normalized(int state, float time) const;
    void Enter(int state);
    void FireEvents(int state, float fromTime, float toTime, bool includeStart) const;
    bool TryTransition();
    void Apply();

    std::vector<Property> _properties;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<Trigger> _triggers;
    UpdateMode _updateMode = UpdateMode::Normal;
    int _default = -1;
    int _current = -1;
    float _currentTime = 0.0f;
    int _previous = -1;
    float _previousTime = 0.0f;
    float _blendTime = 0.0f;
    float _blendDuration = 0.0f;
};

} // namespace Runtime::UI
