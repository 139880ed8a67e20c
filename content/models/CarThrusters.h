#pragma once

class CarColorSetter;
class CarNozzlesController;
namespace Runtime
{
class GameObject;
}

// Where a car model's thruster housings sit, in the body's space.
struct CarThrustersLayout
{
    int Count = 2;        // 1: one nozzle on the centre line; 2: a mirrored pair
    float Spread = 0.45f; // of a pair, each nozzle's distance from the centre line
    float Height = 0.0f;  // housing axis
    float RearZ = -2.0f;  // back end of the housings, where the nozzles pivot
    float Radius = 0.2f;  // housing radius; the nozzle fits inside
};

// The working thrusters of a car model: a nozzle turning inside each housing, with its idle flame,
// its nitro flare and trail.
class CarThrusters
{
public:
    static constexpr const char* ObjectName = "Nozzles";

    // Replaces the body's thrusters (under its "Thrusters" point when it has one); the colour setter
    // (if any) hands them the tertiary colour.
    static CarNozzlesController& Build(Runtime::GameObject& body, const CarThrustersLayout& layout,
                                       CarColorSetter* colorSetter);
};
