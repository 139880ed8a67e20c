#pragma once

#include "runtime/core/Event.h"
#include "runtime/input/InputBinding.h"
#include "runtime/input/InputControl.h"
#include "runtime/input/InputProcessor.h"
#include "runtime/math/Vector2.h"
#include "runtime/platform/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Runtime
{

class InputActionMap;

enum class InputActionType
{
    // Follows the most actuated bound control; performed on every change while actuated.
    Value,
    // Performed when the actuation crosses the press point; canceled on release.
    Button,
    // Performed on every change of any bound control, no start or cancel.
    PassThrough,
};

enum class InputActionPhase
{
    Disabled,
    Waiting,
    Started,
    Performed,
    Canceled,
};

// One action of a map. Its value is evaluated once per frame by InputSystem::Update (at frame begin);
// reads in between return that frame's value. Events are raised during that update, on the main
// thread, in the order of the maps and actions of the asset.
class InputAction
{
public:
    // What handlers of Started, Performed and Canceled receive. Valid during the call only.
    struct CallbackContext
    {
        InputAction* action = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;

        template <typename T> T ReadValue() const { return action->ReadValue<T>(); }
        bool Started() const { return phase == InputActionPhase::Started; }
        bool Performed() const { return phase == InputActionPhase::Performed; }
        bool Canceled() const { return phase == InputActionPhase::Canceled; }
    };

    // Pressed from this actuation on, released below PressPoint × ReleaseFraction.
    static constexpr float PressPoint = 0.5f;
    static constexpr float ReleaseFraction = 0.75f;

    InputAction(InputActionMap& map, std::string name, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionType Type() const { return _type; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    InputActionMap& ActionMap() const { return *_map; }
    bool InitialStateCheck() const { return _initialStateCheck; }

    bool Enabled() const { return _enabled; }
    void Enable();
    // Cancels an action in progress (raising Canceled) and stops evaluating it.
    void Disable();

    // float reads x of a 2D value; Vector2 reads an axis value as (x, 0).
    template <typename T> T ReadValue() const;
    float Magnitude() const { return _magnitude; }
    InputActionPhase Phase() const { return _phase; }
    bool IsPressed() const { return _pressed; }
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    // The control that supplied the current value, or null.
    InputControl* ActiveControl() const { return _activeControl; }

    // Bindings of this action, in description order (composites followed by their parts).
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    Event<const CallbackContext&> Started;
    Event<const CallbackContext&> Performed;
    Event<const CallbackContext&> Canceled;

    // Building by code; the description loader uses the same calls. Each fails with a reason when
    // the binding is malformed, and then changes nothing.
    Result<void> SetProcessors(const std::string& processors);
    void SetId(std::string id) { _id = std::move(id); }
    void SetExpectedControlType(std::string type) { _expectedControlType = std::move(type); }
    void SetInitialStateCheck(bool check) { _initialStateCheck = check; }
    Result<void> AddBinding(const InputBinding& binding);
    // Convenience forms for code-built actions.
    Result<void> AddBinding(const std::string& path, const std::string& processors = "");
    Result<void> AddCompositeBinding(const std::string& composite,
                                     const std::vector<std::pair<std::string, std::string>>& parts);
    // Replaces every binding (a player's rebinding). All are checked first: on failure the old
    // bindings stay. A press in progress carries on if a new binding still holds it.
    Result<void> SetBindings(const std::vector<InputBinding>& bindings);

private:
    friend class InputSystem;
    friend class InputActionMap;

    enum class Composite
    {
        None,
        Axis,
        Vector2D,
    };

    struct ResolvedControl
    {
        InputControl* x = nullptr;
        // Set when the path names a stick: x and y come from its two axes.
        InputControl* y = nullptr;
    };

    struct Source
    {
        std::string layout;
        std::string control;
        std::vector<InputProcessor> processors;
        std::vector<ResolvedControl> resolved;
    };

    struct Part
    {
        int role = 0;
        Source source;
    };

    struct Plan
    {
        Composite composite = Composite::None;
        std::string groups;
        Source source;
        std::vector<Part> parts;
        std::vector<InputProcessor> processors;
        float minValue = -1.0f;
        float maxValue = 1.0f;
        int whichSideWins = 0;
        int mode = 0;
    };

    void Resolve();
    void ResolveSource(Source& source, const std::string& groups);
    void Update(uint64_t updateCount);
    void Evaluate(float& x, float& y, InputControl*& control) const;
    float ReadSource(const Source& source, float& x, float& y, InputControl*& control) const;
    float ReadPart(const Plan& plan, int role) const;
    void Raise(Event<const CallbackContext&>& event, InputActionPhase phase);
    void ResetState();

    InputActionMap* _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    bool _initialStateCheck = false;
    std::vector<InputProcessor> _processors;
    std::vector<InputBinding> _bindings;
    std::vector<Plan> _plans;

    bool _enabled = false;
    uint64_t _resolvedVersion = 0;
    float _x = 0.0f;
    float _y = 0.0f;
    float _magnitude = 0.0f;
    InputControl* _activeControl = nullptr;
    InputActionPhase _phase = InputActionPhase::Disabled;
    bool _pressed = false;
    bool _suppressUntilReleased = false;
    uint64_t _pressedUpdate = 0;
    uint64_t _releasedUpdate = 0;
    uint64_t _performedUpdate = 0;
};

template <> float InputAction::ReadValue<float>() const;
template <> Vector2 InputAction::ReadValue<Vector2>() const;

} // namespace Runtime
