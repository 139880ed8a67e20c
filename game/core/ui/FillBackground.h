#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace Hollowpine::Core::UI
{

// Scales a background picture uniformly so it covers the whole screen (cropping what overflows),
// once, when the scene starts.
class FillBackground : public Runtime::Component
{
public:
    void SetCanvas(Runtime::UI::Canvas* canvas) { _canvas = canvas; }
    void SetBackground(Runtime::UI::RectTransform* background) { _background = background; }

    // The cover scale for a screen of that many pixels, with `canvasScale` pixels per canvas unit.
    static float CoverScale(Runtime::Vector2 screen, Runtime::Vector2 background, float canvasScale);

    void Start() override;

private:
    Runtime::Ref<Runtime::UI::Canvas> _canvas;
    Runtime::Ref<Runtime::UI::RectTransform> _background;
};

} // namespace Hollowpine::Core::UI
