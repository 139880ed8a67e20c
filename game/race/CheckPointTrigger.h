#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/physics/Collider.h"

// A checkpoint volume of the track. One trigger may carry several flags: the usual start and finish
// line is one trigger with both set. Raises OnTriggerEnterEvent for any collider that enters.
class CheckPointTrigger : public Runtime::Component
{
public:
    CheckPointTrigger() = default;
    CheckPointTrigger(bool isStart, bool isIntermediate, bool isFinish, bool giveDrivingPoint)
        : _isStart(isStart), _isIntermediate(isIntermediate), _isFinish(isFinish),
          _giveDrivingPoint(giveDrivingPoint)
    {
    }

    // (sender, the collider that entered)
    Runtime::Event<CheckPointTrigger&, Runtime::Collider&> OnTriggerEnterEvent;

    bool IsStart() const { return _isStart; }
    bool IsIntermediate() const { return _isIntermediate; }
    bool IsFinish() const { return _isFinish; }
    bool GiveDrivingPoint() const { return _giveDrivingPoint; }

    Runtime::Collider* Trigger() const { return _trigger.Get(); }
    void SetTrigger(Runtime::Collider* trigger) { _trigger = trigger; }

    void Awake() override;
    void OnTriggerEnter(Runtime::Collider& other) override;

private:
    Runtime::Ref<Runtime::Collider> _trigger;
    bool _isStart = false;
    bool _isIntermediate = false;
    bool _isFinish = false;
    bool _giveDrivingPoint = false;
};
