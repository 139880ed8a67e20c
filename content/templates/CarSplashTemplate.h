#pragma once

namespace Runtime
{
class GameObject;
} // namespace Runtime

// Adds "SplashSpray" under a car: water thrown up and back from its wheels, played by its
// CarSplashEffect when the car drives through water.
void CarSplashTemplate(Runtime::GameObject& car);
