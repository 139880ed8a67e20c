#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/RectTransform.h"

// Shrinks a rect uniformly when its parent is wider than the aspect ratio allows (with some extra
// height below counted in), so a layout made for 16:9 fits wider screens. Recomputed on the frame
// after the parent's size changes.
class ScaleRectFitter : public Runtime::Component
{
public:
    void SetAspectRatio(float ratio);
    void SetExtraBottomOffset(float offset);
    void MarkForRebuild() { _rebuild = true; }
    // The scale for a parent of that size.
    float ScaleFor(float width, float height) const;

    void Awake() override;
    void LateUpdate() override;

private:
    float _aspectRatio = 1.777778f;
    float _extraBottomOffset = 0.0f;
    Runtime::Ref<Runtime::UI::RectTransform> _rectTransform;
    Runtime::Ref<Runtime::UI::RectTransform> _parentTransform;
    bool _rebuild = true;
    Runtime::ScopedSubscription _resized;
};
