#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Transform.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/physics/Rigidbody.h"

#include <memory>
#include <vector>

class Race;

// The race camera rig: follows the car, leans its heading into drifts, lifts its view to keep the
// car in sight and tilts with speed. The camera itself sits at the end of the elevate pivot.
class CameraController : public Runtime::Component
{
public:
    // Changes only the picture: rests in runs that draw nothing.
    static constexpr bool VisualOnly = true;

    struct Pivots
    {
        Runtime::Transform* Polar = nullptr;
        Runtime::Transform* Elevate = nullptr;
    };

    CameraController(Pivots pivots, std::vector<float> possibleElevateValues);

    void SetTarget(Runtime::Transform& transform, Runtime::Rigidbody* rigidbody);
    // The camera freezes where it is once this race finishes.
    void SetRace(std::shared_ptr<Race> race);

    void Start() override;
    void LateUpdate() override;

    // The heading offset u (degrees) for a horizontal forward axis and velocity.
    static float TargetHeadingOffset(Runtime::Vector3 forward, Runtime::Vector3 velocity);
    float ApparentHeading() const { return _apparentHeading; }
    float LastElevateValue() const { return _lastElevateValue; }
    bool Moving() const { return _moving; }

    bool _automaticElevate = true;
    bool _speedToElevate = true;
    Runtime::AnimationCurve _speedToElevateCurve;
    Runtime::AnimationCurve _sideVelocityToOffset;
    float _elevateChangeSpeed = 20.0f;
    float _headingAngularChangeSpeed = 60.0f;

private:
    void SearchView();
    bool Clear(Runtime::Vector3 from, Runtime::Vector3 to, float shorten) const;

    Runtime::Ref<Runtime::Transform> _targetTransform;
    Runtime::Ref<Runtime::Rigidbody> _targetRigidbody;
    Runtime::Ref<Runtime::Transform> _polar;
    Runtime::Ref<Runtime::Transform> _elevate;
    std::vector<float> _possibleElevateValues;
    float _lastElevateValue = 0.0f;
    float _apparentHeading = 0.0f;
    std::shared_ptr<Race> _race;
    Runtime::ScopedSubscription _finished;
    bool _moving = true;
};
