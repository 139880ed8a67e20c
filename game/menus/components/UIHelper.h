#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/math/Vector3.h"

namespace Runtime
{
class Camera;
namespace UI
{
class Canvas;
}
} // namespace Runtime

class UIHelper
{
public:
    // Where a world position appears on a canvas, in its units from its bottom-left corner: the
    // camera's viewport point times the canvas's size and scale, per axis.
    static Runtime::Vector2 WorldToCanvasPosition(const Runtime::UI::Canvas& canvas,
                                                  const Runtime::Camera& camera, Runtime::Vector3 position);
};
