/*
 * Computes one uniform scale from screen, canvas and picture sizes and applies it at Start.
 * Nothing here runs again if the screen size changes later.
 */
#include "game/core/ui/FillBackground.h"

#include "runtime/core/GameObject.h"

#include <algorithm>

namespace Hollowpine::Core::UI
{

float FillBackground::CoverScale(Runtime::Vector2 screen, Runtime::Vector2 background, float canvasScale)
{
    // Keeps the divisions below from meeting zero.
    if (background.x <= 0.0f || background.y <= 0.0f || canvasScale <= 0.0f)
        return 1.0f;
    // The larger ratio wins: a 1600x1000 picture on a 1920x1080 screen at canvas scale 1 gives
    // max(1.08, 1.2) = 1.2, so 1920x1200 is covered.
    return std::max(screen.y / (background.y * canvasScale), screen.x / (background.x * canvasScale));
}

void FillBackground::Start()
{
    Runtime::UI::Canvas* canvas = _canvas.Get();
    Runtime::UI::RectTransform* background = _background.Get();
    if (!canvas || !background)
        return;
    const Runtime::Vector2 screen = Runtime::UI::Canvas::ScreenPixelSize(canvas->ScreenCamera());
    const float scale = CoverScale(screen, background->Size(), canvas->ScaleFactor(screen.x, screen.y));
    background->GetTransform().SetLocalScale({scale, scale, scale});
}

} // namespace Hollowpine::Core::UI
