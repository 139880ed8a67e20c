/*
 * Scales a rect down to fit its parent's shape. Setters and the parent's size event only raise a
 * flag, and LateUpdate does the work once per frame however many marks came in.
 */
#include "game/menus/components/ScaleRectFitter.h"

#include "runtime/core/GameObject.h"

void ScaleRectFitter::Awake()
{
    _rectTransform = GetComponent<Runtime::UI::RectTransform>();
    if (Runtime::Transform* parent = GetTransform().Parent())
        _parentTransform = parent->GetGameObject().GetComponent<Runtime::UI::RectTransform>();
    if (_parentTransform)
        _resized = _parentTransform->OnDimensionsChanged.SubscribeScoped([this] { MarkForRebuild(); });
}

void ScaleRectFitter::SetAspectRatio(float ratio)
{
    _aspectRatio = ratio;
    MarkForRebuild();
}

void ScaleRectFitter::SetExtraBottomOffset(float offset)
{
    _extraBottomOffset = offset;
    MarkForRebuild();
}

float ScaleRectFitter::ScaleFor(float width, float height) const
{
    // With a height of 900, no extra offset and the default ratio, the limit is about 1600: a
    // parent 2000 wide gives 0.8, one 1500 wide stays at 1.
    const float limit = (height + _extraBottomOffset) * _aspectRatio;
    return width <= limit || width <= 0.0f ? 1.0f : limit / width;
}

void ScaleRectFitter::LateUpdate()
{
    if (!_rebuild)
        return;
    _rebuild = false;
    Runtime::UI::RectTransform* parent = _parentTransform.Get();
    if (!parent || !_rectTransform)
        return;
    const Runtime::Vector2 size = parent->Size();
    const float scale = ScaleFor(size.x, size.y);
    const Runtime::Vector3 current = GetTransform().LocalScale();
    GetTransform().SetLocalScale({scale, scale, current.z});
}
