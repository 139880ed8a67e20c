/*
 * Applies map offset, heading, picture and ghost markers to UI transforms. Positions and the
 * picture's size are multiplied by the same _scale, which keeps markers and map aligned. Heading
 * and ghost count are remembered, so unchanged values cost no widget calls.
 */
#include "game/interface/MinimapView.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"
#include "runtime/math/Vector3.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>

void MinimapView::SetWidgets(const Widgets& widgets)
{
    _positioner = widgets.Positioner;
    _rotator = widgets.Rotator;
    _minimap_Image = widgets.Minimap;
    for (int i = 0; i < MaxGhostMarkers; ++i)
        _ghosts[static_cast<size_t>(i)] = widgets.Ghosts[static_cast<size_t>(i)];
    _scale = widgets.Scale;
    // No clamped count equals -1, so the next SetGhostCount sets the active state of the new
    // markers.
    _ghostCount = -1;
}

void MinimapView::SetPosition(Runtime::Vector2 position)
{
    // At a scale of 2, an offset of (20, -25) becomes (40, -50).
    if (Runtime::UI::RectTransform* positioner = _positioner.Get())
        positioner->SetAnchoredPosition(position * _scale);
}

void MinimapView::SetRotation(float rotation)
{
    // Turning the map by the heading (counter-clockwise on screen) brings the heading to the top.
    Runtime::UI::RectTransform* rotator = _rotator.Get();
    // The comparison is exact, so even a tiny change of heading turns the map.
    if (!rotator || rotation == _rotation)
        return;
    _rotation = rotation;
    rotator->GetTransform().SetLocalRotation(
        Runtime::Quaternion::Euler(Runtime::Vector3(0.0f, 0.0f, rotation)));
}

void MinimapView::SetMinimap(const std::shared_ptr<Runtime::Sprite>& minimap)
{
    Runtime::UI::Image* image = _minimap_Image.Get();
    if (!image)
        return;
    image->SetSprite(minimap);
    Runtime::UI::RectTransform* rect = image->GetRectTransform();
    // A null picture is still assigned above, but the rectangle keeps its old pivot and size.
    if (!minimap || !rect)
        return;
    rect->SetPivot(minimap->pivot);
    rect->SetSizeDelta(minimap->Size() * _scale);
    // With the pivot on the map's zero point, a zero anchored position puts that point at the
    // anchor, from which ghost offsets can be measured.
    rect->SetAnchoredPosition(Runtime::Vector2::Zero());
}

void MinimapView::SetGhostCount(int count)
{
    // A count of 9 becomes 7 and a negative one 0, so the comparison below works on values in
    // range.
    count = std::clamp(count, 0, MaxGhostMarkers);
    if (count == _ghostCount)
        return;
    _ghostCount = count;
    for (int i = 0; i < MaxGhostMarkers; ++i)
        if (Runtime::UI::RectTransform* marker = _ghosts[static_cast<size_t>(i)].Get())
            marker->GetGameObject().SetActive(i < count);
}

void MinimapView::SetGhostPosition(int index, Runtime::Vector2 position)
{
    // The index is checked before it is cast to size_t, where a negative value would turn into a
    // huge one.
    if (index < 0 || index >= MaxGhostMarkers)
        return;
    if (Runtime::UI::RectTransform* marker = _ghosts[static_cast<size_t>(index)].Get())
        marker->SetAnchoredPosition(position * _scale);
}
