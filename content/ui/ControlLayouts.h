#pragma once

#include <vector>

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
} // namespace Runtime

// The on-screen control layouts (steering on the left or on the right, pedals and boost on the other
// side), each stretched over `parent`, with the player's stored edits applied. For the race their keys
// feed the bound controls; for the editor they are draggable and feed nothing.
enum class ControlLayoutUse
{
    Race,
    Editor,
};
std::vector<Runtime::GameObject*> BuildControlLayouts(Runtime::Scene& scene, Runtime::Transform& parent,
                                                      ControlLayoutUse use);
