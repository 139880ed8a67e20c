/*
 * Places the car's visible body each frame through two nested transforms: the outer gimbal takes
 * its position and rotation from Source, the inner body adds height and lean. Initialize builds
 * that hierarchy once, and Update does nothing before it. ApplySourceValues bypasses the
 * smoothing. The gimbal has no parent, so its lifetime is tied by hand to the source and to this
 * component.
 */
#include "game/vehicle/CarInverseGimbal.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Time.h"
#include "runtime/math/Mathf.h"
#include "runtime/math/Quaternion.h"

void CarInverseGimbal::SetSettings(Settings settings)
{
    _gimbalAnglePerSeconds = settings.GimbalAnglePerSeconds;
    _heightMaxSpeed = settings.HeightMaxSpeed;
    _maxHeight = settings.MaxHeight;
    _heightCurve = std::move(settings.HeightCurve);
    _heightChangePerSecond = settings.HeightChangePerSecond;
    _heightRotationCurve = std::move(settings.HeightRotationCurve);
    _rotationZCurve = std::move(settings.RotationZCurve);
    _rotationZSpeed = settings.RotationZSpeed;
}

void CarInverseGimbal::Initialize()
{
    if (_initialized)
        return;
    Runtime::Scene& scene = GetGameObject().GetScene();
    Runtime::GameObject& gimbal = scene.CreateGameObject("Gimbal");
    _gimbal = gimbal.GetTransform();

    Runtime::GameObject& pivot = scene.CreateGameObject("RotationPivot");
    // The pivot hangs under this body, so it rises and leans with it.
    pivot.GetTransform().SetParent(&GetTransform(), false);
    pivot.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.9f});
    _rotationPoint = pivot.GetTransform();

    GetTransform().SetParent(&gimbal.GetTransform(), false);
    // Remembers whether a source was set at all, so Update can tell a source that has gone from
    // one that never existed and destroys the gimbal only in the first case.
    _followsSource = static_cast<bool>(Source);
    _initialized = true;
}

void CarInverseGimbal::ApplySourceValues()
{
    Runtime::Transform* gimbal = _gimbal.Get();
    const Runtime::Transform* source = Source.Get();
    if (!gimbal || !source)
        return;
    gimbal->SetPosition(source->Position());
    gimbal->SetLocalRotation(Runtime::Quaternion::Euler(source->LocalRotation().EulerAngles()));
    GetTransform().SetLocalPosition(Runtime::Vector3::Up() * (_heightCurve.Evaluate(0.0f) * _maxHeight));
    GetTransform().SetLocalRotation(Runtime::Quaternion::Identity());
}

void CarInverseGimbal::Update()
{
    if (!_initialized)
        return;
    Runtime::Transform* gimbal = _gimbal.Get();
    const Runtime::Transform* source = Source.Get();
    if (!gimbal)
        return;
    if (!source)
    {
        // The car is gone: so is its visible body, which no longer hangs under the car's root.
        if (_followsSource && !gimbal->GetGameObject().IsDestroyPending())
            Runtime::Destroy(gimbal->GetGameObject());
        return;
    }
    const float dt = Runtime::Time::DeltaTime();

    gimbal->SetPosition(source->Position());
    const Runtime::Vector3 current = gimbal->LocalEulerAngles();
    const Runtime::Vector3 target = source->LocalEulerAngles();
    const float step = _gimbalAnglePerSeconds * dt;
    // The angle variant goes the shorter way round: from 350 to 10 degrees is a turn of 20, not
    // 340. At 90 degrees per second and a frame of 0.02 s the step is 1.8 degrees; at the default
    // rate of 0, pitch and roll do not follow at all.
    const float x = Runtime::Mathf::MoveTowardsAngle(current.x, target.x, step);
    const float z = Runtime::Mathf::MoveTowardsAngle(current.z, target.z, step);
    gimbal->SetLocalEulerAngles({x, target.y, z});

    const Runtime::Rigidbody* body = Rigidbody.Get();
    const float speed = body ? body->Velocity().Magnitude() : 0.0f;
    // At a speed of 30 and a _heightMaxSpeed of 60 the curve is read at 0.5; if it gives 0.5
    // there, a _maxHeight of 1.8 makes the target 0.9. Speeds above the maximum read the curve
    // beyond 1.
    const float targetHeight = _heightCurve.Evaluate(speed / _heightMaxSpeed) * _maxHeight;
    const float height = Runtime::Mathf::MoveTowards(GetTransform().LocalPosition().y, targetHeight,
                                                     _heightChangePerSecond * dt);
    GetTransform().SetLocalPosition({0.0f, height, 0.0f});

    const ::InputModule* input = InputModule.Get();
    const float s = input ? input->GetSteerAndAccelerationInputs().x : 0.0f;
    const float lean = _rotationZCurve.Evaluate(Runtime::Mathf::Abs(s));
    // The curve sees only the size of the steering input, so the direction is put back here:
    // positive steering gives a negative z angle.
    const float l = s > 0.0f ? -lean : lean;
    // Scaled by the height reached in this frame, not by the target height. A lean of 10 under
    // positive steering, with a height factor of 0.5, gives -5 degrees.
    const float m = _heightRotationCurve.Evaluate(height / _maxHeight) * l;
    _rotationZ = Runtime::Mathf::MoveTowards(_rotationZ, m, _rotationZSpeed * dt);
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, _rotationZ});
}

// The pending check avoids a second Destroy when Update has already requested one after losing the
// source.
void CarInverseGimbal::OnDestroy()
{
    // The gimbal stands outside the car's tree; it goes with the body it carries.
    if (Runtime::Transform* gimbal = _gimbal.Get(); gimbal && !gimbal->GetGameObject().IsDestroyPending())
        Runtime::Destroy(gimbal->GetGameObject());
}
