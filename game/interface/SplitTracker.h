#pragma once

#include "game/interface/SplitTimes.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CheckPointsManager;
class Race;
struct GhostMovementFrame;

// Times the player's passes of the checkpoints from the race start, the same way a recorded run's
// are derived, and holds the reference run's passes to compare with. Raises OnSplit(index) at each
// pass after the start line. All buffers are sized when the race is set up; a running race
// allocates nothing here.
class SplitTracker : public Runtime::Component
{
public:
    // The gates of the level's checkpoints in race order, from their trigger boxes.
    static std::vector<SplitTimes::Gate> GatesOf(const CheckPointsManager& manager);

    // car: the transform that is recorded. Starts timing when race starts.
    void Setup(Race& race, const CheckPointsManager& manager, Runtime::Transform& car);
    void Setup(Race& race, std::vector<SplitTimes::Gate> gates, int laps, Runtime::Transform& car);
    // The run to compare with (frames since its race start); none clears it.
    void SetReference(std::span<const GhostMovementFrame> frames, std::string name);
    bool HasReference() const { return !_reference.empty(); }
    // "PB" or the ghost's driver.
    const std::string& ReferenceName() const { return _referenceName; }

    std::span<const float> Passes() const { return _passes; }
    std::span<const float> Reference() const { return _reference; }
    size_t GateCount() const { return _gates.size(); }
    // The gap at pass index against the reference; none without one.
    std::optional<float> GapAt(size_t index) const { return SplitTimes::Gap(_passes, _reference, index); }

    Runtime::Event<size_t> OnSplit;

    void LateUpdate() override;

private:
    void OnRaceStarted();

    std::vector<SplitTimes::Gate> _gates;
    std::vector<float> _passes;
    std::vector<float> _reference;
    std::string _referenceName;
    Runtime::Ref<Runtime::Transform> _car;
    Runtime::ScopedSubscription _started;
    int _laps = 0;
    size_t _maxPasses = 0; // the start and every gate of every lap
    bool _running = false;
    double _startTime = 0.0;
    Runtime::Vector3 _lastPosition;
    float _lastTime = 0.0f;
};
