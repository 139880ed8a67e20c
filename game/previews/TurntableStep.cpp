#include "game/previews/TurntableStep.h"

#include "runtime/math/Mathf.h"

#include <cmath>

namespace TurntableStep
{
bool Visible(const TurntablePose& last, const TurntablePose& now, float radius, float pixelsPerUnit)
{
    if (now.Time - last.Time >= MaxAge)
        return true;
    // No point of a body within `radius` of its pivot moves further than the pivot's shift plus the
    // arc of the turn at that radius.
    const float turn = Runtime::Quaternion::Angle(last.Rotation, now.Rotation) * Runtime::Mathf::Deg2Rad;
    const float moved = (now.Position - last.Position).Magnitude() + radius * turn;
    return moved * pixelsPerUnit >= PixelStep;
}

float PixelsPerUnit(float heightPixels, float fieldOfView, float distance, float orthographicSize)
{
    if (orthographicSize > 0.0f)
        return heightPixels / (2.0f * orthographicSize);
    const float halfHeight = distance * std::tan(fieldOfView * 0.5f * Runtime::Mathf::Deg2Rad);
    return halfHeight > 0.0f ? heightPixels / (2.0f * halfHeight) : 0.0f;
}
} // namespace TurntableStep
