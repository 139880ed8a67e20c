#pragma once

class CarGraphicsModule;
namespace Runtime
{
class GameObject;
}

// The car's look on a car template: on `body` (the visible body's root) the CarObjectView with its
// model parent "CarParent" and the CarObjectPresenter over the car model catalogue; on `car` the
// CarGraphicsModule driving them. The player's body rides the gimbal; a ghost's does not.
CarGraphicsModule& AddCarGraphics(Runtime::GameObject& car, Runtime::GameObject& body, bool useGimbal);
// The same for a ghost, plus its see-through look near the player.
CarGraphicsModule& AddGhostCarGraphics(Runtime::GameObject& car, Runtime::GameObject& body);
