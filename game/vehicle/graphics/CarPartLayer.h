#pragma once

namespace Runtime
{
class GameObject;
}

// Puts an object and everything below it on the layer "Car", as the car it is part of (left as it
// is when the project names no such layer).
void PutOnCarLayer(Runtime::GameObject& part);
