#pragma once

#include "runtime/core/Component.h"

namespace Runtime::UI
{

// Clips every graphic below it (itself excluded) to its rect: nested masks intersect. Graphics
// wholly outside are not drawn at all; those across the edge are cut per pixel by the UI shader.
// The clip is an axis-aligned rectangle of the canvas, so a rotated mask clips to its bounding box.
class RectMask final : public Component
{
public:
    RectMask();
    ~RectMask() override;
};

} // namespace Runtime::UI
