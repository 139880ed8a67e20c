/*
 * Plays named states made of float curves and writes the blended results through bound setters.
 * Setup turns names into indices, so states and properties must exist before a curve or transition
 * refers to them. Each Step advances the current state, fires the events it passed, advances any
 * blend, takes due transitions and then applies the curves. During a blend the outgoing state's
 * clock keeps running for its curves, but only the current state fires events.
 */
#include "runtime/ui/Animator.h"

#include "runtime/core/Log.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Runtime::UI
{

namespace
{
bool SameName(std::string_view a, std::string_view b)
{
    return a == b;
}
} // namespace

int Animator::BindProperty(std::string name, std::function<void(float)> setter)
{
    for (size_t i = 0; i < _properties.size(); ++i)
        if (SameName(_properties[i].name, name))
        {
            // Binding a name again swaps the setter and keeps the index, so curves already
            // attached go to the new setter.
            _properties[i].setter = std::move(setter);
            return static_cast<int>(i);
        }
    _properties.push_back(Property{std::move(name), std::move(setter)});
    return static_cast<int>(_properties.size() - 1);
}

int Animator::AddState(std::string name, float length, bool loop)
{
    if (FindState(name) >= 0)
        throw std::invalid_argument("Animator: state \"" + name + "\" exists already");
    _states.push_back(State{std::move(name), length, loop, {}, {}});
    return static_cast<int>(_states.size() - 1);
}

void Animator::AddCurve(std::string_view state, std::string_view property, AnimationCurve curve)
{
    State& s = _states[static_cast<size_t>(RequireState(state))];
    for (size_t i = 0; i < _properties.size(); ++i)
        if (SameName(_properties[i].name, property))
        {
            s.curves.push_back(Curve{static_cast<int>(i), std::move(curve)});
            return;
        }
    throw std::invalid_argument("Animator: no property \"" + std::string(property) + "\" is bound");
}

void Animator::AddEvent(std::string_view state, float normalizedTime, std::function<void()> action)
{
    _states[static_cast<size_t>(RequireState(state))].events.push_back(
        StateEvent{normalizedTime, std::move(action)});
}

void Animator::AddTransition(std::string_view from, std::string_view to, std::string_view trigger,
                             float duration, float exitTime)
{
    if (trigger.empty() && exitTime < 0.0f)
        throw std::invalid_argument("Animator: a transition needs a trigger or an exit time");
    Transition t;
    // Both state lookups can throw and come before the trigger is registered, so a failed call
    // leaves no trace. An empty source name means any state.
    t.from = from.empty() ? AnyState : RequireState(from);
    t.to = RequireState(to);
    t.trigger = trigger.empty() ? -1 : TriggerIndex(trigger);
    t.duration = duration;
    t.exitTime = exitTime;
    _transitions.push_back(t);
}

void Animator::AddAnyStateTransition(std::string_view to, std::string_view trigger, float duration)
{
    AddTransition({}, to, trigger, duration);
}

void Animator::SetDefaultState(std::string_view state)
{
    _default = RequireState(state);
}

void Animator::SetTrigger(std::string_view name)
{
    const int i = FindTrigger(name);
    if (i < 0)
    {
        // No transition listens to it: nothing could ever take it.
        Log::Warning("Animator " + Name() + ": no transition on trigger \"" + std::string(name) + "\"");
        return;
    }
    // The trigger stays set until a transition uses it or ResetTrigger clears it.
    _triggers[static_cast<size_t>(i)].set = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    const int i = FindTrigger(name);
    if (i >= 0)
        _triggers[static_cast<size_t>(i)].set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    const int i = FindTrigger(name);
    return i >= 0 && _triggers[static_cast<size_t>(i)].set;
}

void Animator::Play(std::string_view state)
{
    const int s = RequireState(state);
    // Drops a running blend, so the new state applies at full weight. Its values are written at
    // the next Step, while events at time 0 fire straight away.
    _previous = -1;
    Enter(s);
}

const std::string& Animator::CurrentStateName() const
{
    static const std::string none;
    return _current >= 0 ? _states[static_cast<size_t>(_current)].name : none;
}

float Animator::NormalizedTime() const
{
    return _current >= 0 ? Normalized(_current, _currentTime) : 0.0f;
}

void Animator::Update()
{
    Step(_updateMode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Step(float seconds)
{
    if (_states.empty())
        return;
    // The first Step enters the default state, or the first one added if no default was set.
    if (_current < 0)
        Enter(_default >= 0 ? _default : 0);
    const int current = _current;
    const float before = _currentTime;
    _currentTime += seconds;
    // Fired before transitions are tried, so events in the last stretch of a state are not lost
    // when it is left in this step.
    FireEvents(current, before, _currentTime, false);
    if (_previous >= 0)
    {
        _previousTime += seconds;
        _blendTime += seconds;
        // A finished blend drops the old state here, before Apply computes its weight.
        if (_blendTime >= _blendDuration)
            _previous = -1;
    }
    // Bounded, so transitions that lead round in a circle at exit time 0 cannot spin for ever.
    for (size_t i = 0; i < _states.size() && TryTransition(); ++i)
    {
    }
    Apply();
}

int Animator::FindState(std::string_view name) const
{
    for (size_t i = 0; i < _states.size(); ++i)
        if (SameName(_states[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int Animator::RequireState(std::string_view name) const
{
    const int i = FindState(name);
    if (i < 0)
        throw std::invalid_argument("Animator: no state \"" + std::string(name) + "\"");
    return i;
}

int Animator::FindTrigger(std::string_view name) const
{
    for (size_t i = 0; i < _triggers.size(); ++i)
        if (SameName(_triggers[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int Animator::TriggerIndex(std::string_view name)
{
    const int i = FindTrigger(name);
    if (i >= 0)
        return i;
    _triggers.push_back(Trigger{std::string(name), false});
    return static_cast<int>(_triggers.size() - 1);
}

float Animator::Normalized(int state, float time) const
{
    const float length = _states[static_cast<size_t>(state)].length;
    // A state without length counts as finished at once, so exit times up to 1 are met
    // immediately.
    return length > 0.0f ? time / length : 1.0f;
}

void Animator::Enter(int state)
{
    _current = state;
    _currentTime = 0.0f;
    FireEvents(state, 0.0f, 0.0f, true);
}

// Events whose time lies in (fromTime, toTime], or [fromTime, toTime] on entry. A looping state's
// events recur every length; another state's times stop at its end, so its events fire once.
void Animator::FireEvents(int state, float fromTime, float toTime, bool includeStart) const
{
    const State& s = _states[static_cast<size_t>(state)];
    for (const StateEvent& e : s.events)
    {
        if (!e.action)
            continue;
        if (s.loop && s.length > 0.0f)
        {
            const float at = e.normalizedTime * s.length;
            // Counts the repeats in the interval without stepping through them. With length 2 and
            // an event at 0.5, it recurs at 1, 3, 5; going from 0.5 to 5.5 gives floor(-0.25) = -1
            // and floor(2.25) = 2, so it fires 3 times.
            const double first = std::floor((fromTime - at) / s.length);
            const double last = std::floor((toTime - at) / s.length);
            long long count = static_cast<long long>(last - first);
            // The interval leaves out its start, so an event exactly at the entry time is added
            // here.
            if (includeStart && at == fromTime)
                ++count;
            for (long long k = 0; k < count; ++k)
                e.action();
            continue;
        }
        const float length = std::max(s.length, 0.0f);
        const float at = Mathf::Clamp(e.normalizedTime, 0.0f, 1.0f) * length;
        // Both ends stop at the length. For length 2 and an event at the end, a step from 1.9 to
        // 2.3 becomes 1.9 to 2 and fires; the next one runs from 2 to 2 and does not.
        const float from = std::min(fromTime, length);
        const float to = std::min(toTime, length);
        if ((includeStart ? at >= from : at > from) && at <= to)
            e.action();
    }
}

// Transitions are tried in the order they were added, and the first match wins. A looping state's
// normalized time keeps growing, so an exit time of 2.5 means two and a half rounds.
bool Animator::TryTransition()
{
    const float normalized = Normalized(_current, _currentTime);
    for (const Transition& t : _transitions)
    {
        if (t.from != AnyState && t.from != _current)
            continue;
        if (t.trigger >= 0 && !_triggers[static_cast<size_t>(t.trigger)].set)
            continue;
        if (t.exitTime >= 0.0f && normalized < t.exitTime)
            continue;
        // Consumed only once all conditions hold, so a trigger waiting for its exit time stays
        // set.
        if (t.trigger >= 0)
            _triggers[static_cast<size_t>(t.trigger)].set = false;
        if (t.duration > 0.0f)
        {
            // If a blend is still running, its outgoing state is dropped at once and the new blend
            // starts from the current state.
            _previous = _current;
            _previousTime = _currentTime;
            _blendTime = 0.0f;
            _blendDuration = t.duration;
        }
        else
        {
            _previous = -1;
        }
        Enter(t.to);
        return true;
    }
    return false;
}

// Works in two passes: the outgoing state leaves its values in the properties' from fields, then
// the current state blends against them.
void Animator::Apply()
{
    auto timeIn = [this](int state, float time)
    {
        const State& s = _states[static_cast<size_t>(state)];
        // Wraps looping time into one round, so 2.5 seconds in a 1 second state reads the curve at
        // 0.5.
        return s.loop && s.length > 0.0f ? std::fmod(time, s.length) : time;
    };
    if (_previous >= 0)
    {
        const float t = timeIn(_previous, _previousTime);
        for (const Curve& c : _states[static_cast<size_t>(_previous)].curves)
        {
            Property& p = _properties[static_cast<size_t>(c.property)];
            p.from = c.curve.Evaluate(t);
            p.hasFrom = true;
        }
    }
    // A quarter of the way through a blend from 10 to 20 gives 12.5. The duration cannot be zero
    // here, since _previous is set only for positive durations.
    const float w = _previous >= 0 ? Mathf::Clamp01(_blendTime / _blendDuration) : 1.0f;
    const float t = timeIn(_current, _currentTime);
    for (const Curve& c : _states[static_cast<size_t>(_current)].curves)
    {
        Property& p = _properties[static_cast<size_t>(c.property)];
        float value = c.curve.Evaluate(t);
        // A property that the old state does not animate takes the new value at full strength from
        // the first step.
        if (p.hasFrom)
            value = Mathf::LerpUnclamped(p.from, value, w);
        p.hasFrom = false;
        if (p.setter)
            p.setter(value);
    }
    // A property only the old state animates holds its last value from there.
    for (Property& p : _properties)
        if (p.hasFrom)
        {
            p.hasFrom = false;
            if (p.setter)
                p.setter(p.from);
        }
}

} // namespace Runtime::UI
