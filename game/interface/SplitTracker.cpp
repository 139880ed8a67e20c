/*
 * Times the live car against the gates by testing its movement between successive LateUpdate
 * calls. Setup stores the gates and sizes the pass buffer, the race's start event resets the
 * clock, and each LateUpdate tests one segment against the next gate. Timing stops by itself once
 * every lap is passed.
 */
#include "game/interface/SplitTracker.h"

#include "game/ghosts/format/GhostMovementFrame.h"
#include "game/race/CheckPointsManager.h"
#include "game/race/Race.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/physics/BoxCollider.h"

#include <cmath>

std::vector<SplitTimes::Gate> SplitTracker::GatesOf(const CheckPointsManager& manager)
{
    std::vector<SplitTimes::Gate> gates;
    gates.reserve(manager.Triggers().size());
    for (const Runtime::Ref<CheckPointTrigger>& trigger : manager.Triggers())
    {
        if (!trigger)
            continue;
        const Runtime::Transform& t = trigger->GetTransform();
        // Without a box collider the gate is wide enough to accept practically any crossing.
        float halfWidth = 1e6f;
        if (const auto* box = dynamic_cast<const Runtime::BoxCollider*>(trigger->Trigger()))
            halfWidth = 0.5f * box->Size().x * std::fabs(t.LossyScale().x);
        gates.push_back({t.Position(), t.Forward(), t.Right(), halfWidth});
    }
    return gates;
}

void SplitTracker::Setup(Race& race, const CheckPointsManager& manager, Runtime::Transform& car)
{
    Setup(race, GatesOf(manager), manager.GetLapCount(), car);
}

void SplitTracker::Setup(Race& race, std::vector<SplitTimes::Gate> gates, int laps, Runtime::Transform& car)
{
    _gates = std::move(gates);
    _laps = laps;
    _car = &car;
    _passes.clear();
    // Two laps of 3 gates make 7 passes, the start included. A negative lap count is raised to 0
    // before it could wrap as a size_t.
    _maxPasses = _gates.empty() ? 0 : 1 + static_cast<size_t>(std::max(_laps, 0)) * _gates.size();
    _passes.reserve(_maxPasses);
    _running = false;
    _started = race.OnStarted.SubscribeScoped([this] { OnRaceStarted(); });
}

void SplitTracker::SetReference(std::span<const GhostMovementFrame> frames, std::string name)
{
    // Uses the gates and laps stored by Setup, so Setup must run first; no frames give an empty
    // reference.
    _reference = SplitTimes::OfRun(frames, _gates, _laps);
    _referenceName = std::move(name);
}

void SplitTracker::OnRaceStarted()
{
    _passes.clear();
    _startTime = Runtime::Time::SecondsAsDouble();
    _lastTime = 0.0f;
    // The first segment starts where the car stands at time 0.
    if (const Runtime::Transform* car = _car.Get())
        _lastPosition = car->Position();
    _running = true;
}

void SplitTracker::LateUpdate()
{
    const Runtime::Transform* car = _car.Get();
    if (!_running || !car || _gates.empty())
        return;
    if (_passes.size() >= _maxPasses)
    {
        _running = false; // every lap passed
        return;
    }
    // Subtract in double before narrowing, so a long uptime doesn't cost the race time its
    // milliseconds.
    const float now = static_cast<float>(Runtime::Time::SecondsAsDouble() - _startTime);
    const Runtime::Vector3 position = car->Position();
    const SplitTimes::Gate& gate = _gates[_passes.size() % _gates.size()];
    if (std::optional<float> at = SplitTimes::Crossing(gate, _lastPosition, _lastTime, position, now))
    {
        _passes.push_back(*at);
        // Raised after the push, so listeners already find the new pass in Passes(). The start
        // line, pass 0, raises nothing.
        if (_passes.size() > 1)
            OnSplit.Raise(_passes.size() - 1);
    }
    _lastPosition = position;
    _lastTime = now;
}
