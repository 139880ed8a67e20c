#pragma once

namespace Runtime
{

// How a force or torque added to a Rigidbody acts. Every mode takes effect at the next physics step.
enum class ForceMode
{
    // Newtons (newton-metres), applied over the step: mass (inertia) matters.
    Force,
    // m/s² (rad/s²) applied over the step, whatever the mass.
    Acceleration,
    // N·s, applied at once: mass matters.
    Impulse,
    // m/s (rad/s) added at once, whatever the mass.
    VelocityChange,
};

} // namespace Runtime
