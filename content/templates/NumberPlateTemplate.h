#pragma once

namespace Runtime
{
class GameObject;
class Scene;
} // namespace Runtime

// The racing-number badge: a world-space canvas 100 × 100 UI units (1 m at scale 0.01) with its
// background picture and the two-digit number centred over it, driven by the AvatarPresenter on the
// root ("NumberPlate"). Give it an avatar with AvatarPresenter::SetData; until then it shows the
// default background and no number.
Runtime::GameObject& NumberPlateTemplate(Runtime::Scene& scene);

// Side of the badge in UI units.
constexpr float NumberPlateSize = 100.0f;
