/*
 * Builds an action's value, press state and events from its bindings. AddBinding parses each
 * description into a plan, Resolve finds the plans' controls on the current devices, and Update
 * evaluates the plans, keeps the most actuated result and steps the phase. _bindings keeps the
 * descriptions as given, while _plans holds the parsed form, in which a composite and its parts
 * share one plan. Resolved control pointers belong to one device version, so Update resolves again
 * before reading whenever that version differs.
 */
#include "runtime/input/InputAction.h"

#include "runtime/input/InputActionMap.h"
#include "runtime/input/InputControlPath.h"
#include "runtime/input/InputSystem.h"

#include <cmath>

namespace Runtime
{
namespace
{

// Stops at the first entry that fails and returns its error, so a caller gets the full list in
// text order or nothing.
Result<std::vector<InputProcessor>> ParseProcessors(const std::string& text)
{
    Result<std::vector<NamedParameters>> list = NamedParameters::ParseList(text);
    if (!list)
    {
        return Result<std::vector<InputProcessor>>::Fail(list.Error());
    }
    std::vector<InputProcessor> out;
    for (const NamedParameters& entry : list.Value())
    {
        Result<InputProcessor> processor = InputProcessor::Create(entry);
        if (!processor)
        {
            return Result<std::vector<InputProcessor>>::Fail(processor.Error());
        }
        out.push_back(processor.Value());
    }
    return Result<std::vector<InputProcessor>>::Ok(std::move(out));
}

float Magnitude2(float x, float y)
{
    // With y at zero the result is exactly the absolute value of x, with no rounding from the
    // square root, so one-axis values compare cleanly with PressPoint. For example (-0.5, 0) gives
    // 0.5 and (3, 4) gives 5.
    return y == 0.0f ? std::fabs(x) : std::sqrt(x * x + y * y);
}

// The index returned is the role number that Evaluate passes to ReadPart, so the order of these
// arrays must match the calls there: 0 is "negative" or "up", 3 is "right". An unknown name gives
// -1.
int RoleOf(const std::string& composite, const std::string& part)
{
    static const char* const axisRoles[] = {"negative", "positive"};
    static const char* const vectorRoles[] = {"up", "down", "left", "right"};
    if (composite == "axis")
    {
        for (int i = 0; i < 2; ++i)
        {
            if (EqualsIgnoreCase(part, axisRoles[i]))
            {
                return i;
            }
        }
    }
    else
    {
        for (int i = 0; i < 4; ++i)
        {
            if (EqualsIgnoreCase(part, vectorRoles[i]))
            {
                return i;
            }
        }
    }
    return -1;
}

} // namespace

InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type)
    : _map(&map), _name(std::move(name)), _type(type)
{
}

InputAction::~InputAction()
{
    // Only an enabled action is registered. The temporary probe actions below are never enabled,
    // so destroying them leaves the input system untouched.
    if (_enabled)
    {
        InputSystem::Unregister(*this);
    }
}

Result<void> InputAction::SetProcessors(const std::string& processors)
{
    // Parsed into a local first, so a failure keeps the processors already in use.
    Result<std::vector<InputProcessor>> parsed = ParseProcessors(processors);
    if (!parsed)
    {
        return Result<void>::Fail(parsed.Error());
    }
    _processors = std::move(parsed).Value();
    return Result<void>::Ok();
}

// Every check that can fail comes before the pushes at the end of each branch, so a rejected
// binding leaves _plans and _bindings as they were.
Result<void> InputAction::AddBinding(const InputBinding& binding)
{
    Source source;
    Result<std::vector<InputProcessor>> parsedProcessors = ParseProcessors(binding.processors);
    if (!parsedProcessors)
    {
        return Result<void>::Fail(parsedProcessors.Error());
    }
    std::vector<InputProcessor> processors = std::move(parsedProcessors).Value();
    // Parsed only to reject malformed text; the result does not go into the plan.
    if (const auto interactions = NamedParameters::ParseList(binding.interactions); !interactions)
    {
        return Result<void>::Fail(interactions.Error());
    }
    if (binding.isComposite)
    {
        Result<NamedParameters> parsedComposite = NamedParameters::Parse(binding.path);
        if (!parsedComposite)
        {
            return Result<void>::Fail(parsedComposite.Error());
        }
        const NamedParameters& composite = parsedComposite.Value();
        Plan plan;
        if (EqualsIgnoreCase(composite.name, "1DAxis") || EqualsIgnoreCase(composite.name, "Axis"))
        {
            plan.composite = Composite::Axis;
            // Parameters missing from the composite's text take the defaults given here, so a
            // plain axis runs from -1 to 1 and neither side wins.
            plan.minValue = composite.Get("minValue", -1.0f);
            plan.maxValue = composite.Get("maxValue", 1.0f);
            plan.whichSideWins = static_cast<int>(composite.Get("whichSideWins", 0.0f));
        }
        else if (EqualsIgnoreCase(composite.name, "2DVector") || EqualsIgnoreCase(composite.name, "Dpad"))
        {
            plan.composite = Composite::Vector2D;
            plan.mode = static_cast<int>(composite.Get("mode", 0.0f));
        }
        else
        {
            return Result<void>::Fail("unknown composite \"" + composite.name + "\"");
        }
        plan.groups = binding.groups;
        plan.processors = std::move(processors);
        _plans.push_back(std::move(plan));
        _bindings.push_back(binding);
        return Result<void>::Ok();
    }
    // An empty path is accepted. Its source keeps an empty layout, which ResolveSource matches to
    // no control, so the binding reads as zero.
    if (!binding.path.empty())
    {
        Result<InputControlPath> path = InputControlPath::Parse(binding.path);
        if (!path)
        {
            return Result<void>::Fail(path.Error());
        }
        source.layout = std::move(path->layout);
        source.control = std::move(path->control);
    }
    source.processors = std::move(processors);
    if (binding.isPartOfComposite)
    {
        // A part must come straight after its composite or another part, which guarantees that
        // _plans.back() is the composite's plan. A composite with four parts therefore adds five
        // bindings but one plan.
        if (_bindings.empty() || !(_bindings.back().isComposite || _bindings.back().isPartOfComposite))
        {
            return Result<void>::Fail("part \"" + binding.name + "\" follows no composite");
        }
        Plan& plan = _plans.back();
        const int role = RoleOf(plan.composite == Composite::Axis ? "axis" : "vector", binding.name);
        if (role < 0)
        {
            return Result<void>::Fail("\"" + binding.name + "\" is not a part of this composite");
        }
        plan.parts.push_back(Part{role, std::move(source)});
        _bindings.push_back(binding);
        return Result<void>::Ok();
    }
    Plan plan;
    plan.groups = binding.groups;
    plan.source = std::move(source);
    _plans.push_back(std::move(plan));
    _bindings.push_back(binding);
    return Result<void>::Ok();
}

Result<void> InputAction::AddBinding(const std::string& path, const std::string& processors)
{
    InputBinding binding;
    binding.path = path;
    binding.processors = processors;
    binding.action = _name;
    return AddBinding(binding);
}

Result<void> InputAction::AddCompositeBinding(const std::string& composite,
                                              const std::vector<std::pair<std::string, std::string>>& parts)
{
    // Validate the whole composite first so a bad part leaves no half-built binding behind.
    InputAction probe(*_map, _name, _type);
    std::vector<InputBinding> all;
    InputBinding head;
    head.path = composite;
    head.isComposite = true;
    head.action = _name;
    // The head goes first because the parts attach to the latest plan.
    all.push_back(head);
    for (const auto& [role, path] : parts)
    {
        InputBinding part;
        part.name = role;
        part.path = path;
        part.isPartOfComposite = true;
        part.action = _name;
        all.push_back(part);
    }
    for (const InputBinding& b : all)
    {
        if (Result<void> added = probe.AddBinding(b); !added)
        {
            return added;
        }
    }
    // The same sequence has just passed on the probe, so the results can be dropped here.
    for (const InputBinding& b : all)
    {
        (void)AddBinding(b);
    }
    // Marks the resolved controls as stale: Update compares this with the device version and
    // resolves the new plan's sources when they differ.
    _resolvedVersion = 0;
    return Result<void>::Ok();
}

Result<void> InputAction::SetBindings(const std::vector<InputBinding>& bindings)
{
    // The new set is built on a separate action and moved over only once every binding has passed.
    // Enabled state, phase and press state stay untouched, so only the source of the value
    // changes.
    InputAction probe(*_map, _name, _type);
    for (const InputBinding& b : bindings)
    {
        if (Result<void> added = probe.AddBinding(b); !added)
        {
            return added;
        }
    }
    _bindings = std::move(probe._bindings);
    _plans = std::move(probe._plans);
    _resolvedVersion = 0;
    return Result<void>::Ok();
}

void InputAction::Enable()
{
    if (_enabled)
    {
        return;
    }
    _enabled = true;
    // Must come before the held-control check below, because it clears _suppressUntilReleased.
    ResetState();
    _phase = InputActionPhase::Waiting;
    InputSystem::Register(*this);
    // Evaluate reads only resolved controls, so the check below would see old or empty lists
    // without this.
    Resolve();
    // Without an initial state check a control already held at enable counts only once released.
    if (_type != InputActionType::Value && !_initialStateCheck)
    {
        float x = 0.0f;
        float y = 0.0f;
        InputControl* control = nullptr;
        Evaluate(x, y, control);
        // Any actuation above zero counts as held, even below PressPoint. Update then reports zero
        // until the control has returned to zero once.
        _suppressUntilReleased = Magnitude2(x, y) > 0.0f;
    }
}

void InputAction::Disable()
{
    if (!_enabled)
    {
        return;
    }
    // Cleared before Canceled is raised, so a handler that calls Disable again returns at once.
    _enabled = false;
    InputSystem::Unregister(*this);
    if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed)
    {
        Raise(Canceled, InputActionPhase::Canceled);
    }
    // Runs after the event, so handlers of Canceled can still read the last value.
    ResetState();
    _phase = InputActionPhase::Disabled;
}

// Leaves the phase to the caller and keeps the update stamps, so a press stamped this frame is
// still reported if the action is disabled and enabled again within it.
void InputAction::ResetState()
{
    _x = 0.0f;
    _y = 0.0f;
    _magnitude = 0.0f;
    _activeControl = nullptr;
    _pressed = false;
    _suppressUntilReleased = false;
}

bool InputAction::WasPressedThisFrame() const
{
    // A stamp of zero means it has not happened yet, which keeps a fresh action from matching an
    // update count of zero. The two queries below work the same way.
    return _enabled && _pressedUpdate != 0 && _pressedUpdate == InputSystem::UpdateCount();
}

bool InputAction::WasReleasedThisFrame() const
{
    return _enabled && _releasedUpdate != 0 && _releasedUpdate == InputSystem::UpdateCount();
}

bool InputAction::WasPerformedThisFrame() const
{
    return _enabled && _performedUpdate != 0 && _performedUpdate == InputSystem::UpdateCount();
}

template <> float InputAction::ReadValue<float>() const
{
    return _x;
}

template <> Vector2 InputAction::ReadValue<Vector2>() const
{
    return {_x, _y};
}

// Only a plain binding reads the plan's own source; a composite reads its parts, which are
// filtered by the groups of the composite and not by their own.
void InputAction::Resolve()
{
    for (Plan& plan : _plans)
    {
        if (plan.composite == Composite::None)
        {
            ResolveSource(plan.source, plan.groups);
        }
        for (Part& part : plan.parts)
        {
            ResolveSource(part.source, plan.groups);
        }
    }
    _resolvedVersion = InputSystem::DevicesVersion();
}

void InputAction::ResolveSource(Source& source, const std::string& groups)
{
    // Cleared before the early return, so a source whose groups are no longer allowed keeps no
    // pointers from an earlier resolve.
    source.resolved.clear();
    if (source.layout.empty() || !_map->AllowsGroups(groups))
    {
        return;
    }
    // Every matching device adds an entry, so two devices of one layout both feed the binding and
    // ReadSource picks between them each frame.
    for (const std::shared_ptr<InputDevice>& device : InputSystem::Devices())
    {
        if (!device->MatchesLayout(source.layout) || !_map->AllowsDevice(*device))
        {
            continue;
        }
        if (InputControl* control = device->FindControl(source.control))
        {
            source.resolved.push_back({control, nullptr});
            continue;
        }
        // A path that names no control itself may name a pair: "leftStick" is tried as
        // "leftStick/x" and "leftStick/y". Both must exist, otherwise the device adds nothing.
        InputControl* x = device->FindControl(source.control + "/x");
        InputControl* y = device->FindControl(source.control + "/y");
        if (x != nullptr && y != nullptr)
        {
            source.resolved.push_back({x, y});
        }
    }
}

// Writes x, y and control only when a control reads above zero, so callers must set them to zero
// and null first. Processors run before the comparison, so a control they bring down to zero
// cannot win. On a tie the earlier device keeps its place.
float InputAction::ReadSource(const Source& source, float& x, float& y, InputControl*& control) const
{
    float best = 0.0f;
    for (const ResolvedControl& resolved : source.resolved)
    {
        float cx = resolved.x->Value();
        float cy = resolved.y != nullptr ? resolved.y->Value() : 0.0f;
        for (const InputProcessor& processor : source.processors)
        {
            processor.Process(cx, cy);
        }
        const float magnitude = Magnitude2(cx, cy);
        if (magnitude > best)
        {
            best = magnitude;
            x = cx;
            y = cy;
            control = resolved.x;
        }
    }
    return best;
}

// Several parts may share a role, such as two keys for "up". The strongest counts and they are not
// summed, so holding both still gives 1. The result is a magnitude, so the sign of a part's value
// is lost.
float InputAction::ReadPart(const Plan& plan, int role) const
{
    float best = 0.0f;
    for (const Part& part : plan.parts)
    {
        if (part.role != role)
        {
            continue;
        }
        float x = 0.0f;
        float y = 0.0f;
        InputControl* control = nullptr;
        const float magnitude = ReadSource(part.source, x, y, control);
        best = magnitude > best ? magnitude : best;
    }
    return best;
}

// The plan with the largest processed magnitude supplies the whole value; plans are not blended,
// and the earlier one wins a tie. Like ReadSource, it leaves the outputs alone when nothing is
// actuated. A composite leaves pc null, so the action then has no active control.
void InputAction::Evaluate(float& x, float& y, InputControl*& control) const
{
    float best = 0.0f;
    for (const Plan& plan : _plans)
    {
        float px = 0.0f;
        float py = 0.0f;
        InputControl* pc = nullptr;
        if (plan.composite == Composite::None)
        {
            ReadSource(plan.source, px, py, pc);
        }
        else if (plan.composite == Composite::Axis)
        {
            const float negative = ReadPart(plan, 0);
            const float positive = ReadPart(plan, 1);
            // The rest value is the middle of the range, and each side moves from it towards its
            // own end. With a range of 0 to 1, rest is 0.5, a full negative gives 0 and a half
            // positive gives 0.75. With both sides pressed, whichSideWins picks positive for 1 and
            // negative for 2; other values stay at rest.
            const float mid = (plan.minValue + plan.maxValue) * 0.5f;
            const bool negativePressed = negative > 0.0f;
            const bool positivePressed = positive > 0.0f;
            px = mid;
            if (positivePressed && (!negativePressed || plan.whichSideWins == 1))
            {
                px = mid + (plan.maxValue - mid) * positive;
            }
            else if (negativePressed && (!positivePressed || plan.whichSideWins == 2))
            {
                px = mid + (plan.minValue - mid) * negative;
            }
        }
        else
        {
            float up = ReadPart(plan, 0);
            float down = ReadPart(plan, 1);
            float left = ReadPart(plan, 2);
            float right = ReadPart(plan, 3);
            // Every mode but 2 treats the parts as buttons: 0.6 becomes 1 and 0.4 becomes 0. Mode
            // 2 keeps the analog amounts.
            if (plan.mode != 2)
            {
                up = up >= PressPoint ? 1.0f : 0.0f;
                down = down >= PressPoint ? 1.0f : 0.0f;
                left = left >= PressPoint ? 1.0f : 0.0f;
                right = right >= PressPoint ? 1.0f : 0.0f;
            }
            px = right - left;
            py = up - down;
            const float magnitude = Magnitude2(px, py);
            // Keeps diagonals no longer than straight directions in mode 0: up and right give (1,
            // 1) with length 1.414, scaled to about (0.707, 0.707). Other modes skip this.
            if (plan.mode == 0 && magnitude > 1.0f)
            {
                px /= magnitude;
                py /= magnitude;
            }
        }
        for (const InputProcessor& processor : plan.processors)
        {
            processor.Process(px, py);
        }
        const float magnitude = Magnitude2(px, py);
        if (magnitude > best)
        {
            best = magnitude;
            x = px;
            y = py;
            control = pc;
        }
    }
}

// Phase and performed stamp are set before the handlers run, so a handler that queries the action
// sees the state it is being told about.
void InputAction::Raise(Event<const CallbackContext&>& event, InputActionPhase phase)
{
    _phase = phase;
    if (phase == InputActionPhase::Performed)
    {
        _performedUpdate = InputSystem::UpdateCount();
    }
    const CallbackContext context{this, phase};
    event.Raise(context);
}

void InputAction::Update(uint64_t updateCount)
{
    // Must precede Evaluate, since the resolved pointers belong to the device list they were taken
    // from.
    if (_resolvedVersion != InputSystem::DevicesVersion())
    {
        Resolve();
    }
    float x = 0.0f;
    float y = 0.0f;
    InputControl* control = nullptr;
    Evaluate(x, y, control);
    // The action's own processors run after the winning plan is chosen, so they shape the value
    // but do not affect which binding supplies it.
    for (const InputProcessor& processor : _processors)
    {
        processor.Process(x, y);
    }
    float magnitude = Magnitude2(x, y);
    // The frame that sees the release still reports zero; the control counts again from the next
    // update.
    if (_suppressUntilReleased)
    {
        if (magnitude == 0.0f)
        {
            _suppressUntilReleased = false;
        }
        x = 0.0f;
        y = 0.0f;
        magnitude = 0.0f;
        control = nullptr;
    }
    // Compared before the old value is overwritten, and exactly, so the smallest movement counts
    // as a change. The new value is stored before any event is raised, so handlers read this
    // frame's value.
    const bool changed = x != _x || y != _y;
    _x = x;
    _y = y;
    _magnitude = magnitude;
    _activeControl = control;

    bool pressedNow = false;
    bool releasedNow = false;
    // Two thresholds stop a value hovering near the press point from flickering. A press starts at
    // 0.5 and ends below 0.5 * 0.75 = 0.375, so 0.4 keeps whichever state it was in.
    if (!_pressed && magnitude >= PressPoint)
    {
        _pressed = true;
        _pressedUpdate = updateCount;
        pressedNow = true;
    }
    else if (_pressed && magnitude < PressPoint * ReleaseFraction)
    {
        _pressed = false;
        _releasedUpdate = updateCount;
        releasedNow = true;
    }

    // Handlers may disable this action; stop raising as soon as it is.
    switch (_type)
    {
    case InputActionType::Value:
        // Value actions ignore the press point. Leaving zero raises Started and Performed in one
        // update, later changes raise Performed alone, and a held, unchanged value raises nothing.
        if (magnitude > 0.0f)
        {
            if (_phase == InputActionPhase::Waiting)
            {
                Raise(Started, InputActionPhase::Started);
                if (_enabled)
                {
                    Raise(Performed, InputActionPhase::Performed);
                }
            }
            else if (changed)
            {
                Raise(Performed, InputActionPhase::Performed);
            }
        }
        else if (_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed)
        {
            Raise(Canceled, InputActionPhase::Canceled);
            if (_enabled)
            {
                // Raise left the phase at Canceled, and the next start needs Waiting. If a handler
                // disabled the action, its Disabled phase must stand.
                _phase = InputActionPhase::Waiting;
            }
        }
        break;
    case InputActionType::Button:
        // Any actuation starts a button, while Performed waits for the press point. A trigger
        // pulled to 0.2 raises only Started, and a key going from 0 to 1 raises both in one
        // update.
        if (_phase == InputActionPhase::Waiting && magnitude > 0.0f)
        {
            Raise(Started, InputActionPhase::Started);
        }
        if (_enabled && pressedNow)
        {
            Raise(Performed, InputActionPhase::Performed);
        }
        // The second case covers a press that never reached the press point: a trigger going from
        // 0 to 0.2 and back raises Started, then Canceled, without Performed.
        if (_enabled && (releasedNow || (_phase == InputActionPhase::Started && magnitude == 0.0f)))
        {
            Raise(Canceled, InputActionPhase::Canceled);
            if (_enabled)
            {
                _phase = InputActionPhase::Waiting;
            }
        }
        break;
    case InputActionType::PassThrough:
        // A return to zero is a change too, so handlers also receive the value at rest.
        if (changed)
        {
            Raise(Performed, InputActionPhase::Performed);
        }
        break;
    }
}

} // namespace Runtime
