#pragma once

#include "runtime/math/Vector3.h"

// The player car's editor values, in one place. The speed curves are keyed by km/h and were authored
// for car parameter set 2 (Acceleration 14, MaxSpeed 185 km/h): the acceleration curve reads 14 at
// 185 km/h with the forward drag curve at 1, so 185 km/h is where thrust and drag balance. Change
// both together.
namespace PlayerCarTuning
{
// Body.
inline constexpr float Mass = 1200.0f;     // kg; the collision impulse thresholds assume a car this heavy
inline constexpr float Drag = 0.0f;        // all linear drag comes from the force model
inline constexpr float AngularDrag = 3.0f; // stops the yaw within a third of a second of letting go
inline const Runtime::Vector3 ColliderSize{1.8f, 0.9f, 4.2f};
inline const Runtime::Vector3 ColliderCenter{0.0f, 0.25f, 0.0f};
inline const Runtime::Vector3 CenterOfMass{0.0f, 0.0f, 0.0f};

// Suspension and ground points sit at the root's height at the four corners, facing down; the root
// rests RestHeight above the road (the tracks' spawn height), so a car placed there starts settled.
inline constexpr float RestHeight = 0.6f;
inline constexpr float CornerX = 0.8f;
inline constexpr float CornerZ = 1.6f;
inline constexpr float HookDistance = 0.5f;
// Per wheel: about 1.8 Hz and 0.7 of critical damping for a quarter of the car's mass; the integral
// takes the static sag out within a few seconds.
inline constexpr float SuspensionPower = 40000.0f;
inline constexpr float SuspensionIntelligent = 20000.0f;
inline constexpr float SuspensionDamper = 4800.0f;

// Ground contact: full control up to 0.72 m of clearance, none at 1.2 m.
inline constexpr float MinDistanceFromGround = 0.0f;
inline constexpr float MaxDistanceFromGround = 1.2f;

// Steering smoothing per frame: above 0.25 a held key reaches full lock despite the squaring.
inline constexpr float InputSensitivity = 0.3f;
inline constexpr float InputGravity = 0.35f;
inline constexpr bool AutomaticForward = false;

// Thrust of a speed strip at multiplier 1, m/s².
inline constexpr float SpeedBoostAcceleration = 10.0f;

// Visible body.
inline constexpr float GimbalAnglePerSeconds = 120.0f;
inline constexpr float HeightMaxSpeed = 60.0f;
inline constexpr float MaxHeight = 1.8f;
inline constexpr float HeightChangePerSecond = 1.0f;
inline constexpr float RotationZSpeed = 60.0f;
} // namespace PlayerCarTuning
