#pragma once

#include "runtime/core/Component.h"
#include "runtime/ui/RectTransform.h"

#include <optional>

namespace Runtime::UI
{

// Stretches its rect over the screen's safe area (the part no notch, rounded corner or system bar
// covers), as fractions of the screen, so it follows resizes and rotations. Put it on a full-screen
// child of a screen canvas. Desktop windows are all safe; a platform (or a test) that knows better
// sets the area in pixels from the bottom left.
class SafeAreaFitter final : public Component
{
public:
    void SetSafeArea(std::optional<Rect> pixels) { _safeArea = pixels; }
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    std::optional<Rect> _safeArea;
};

} // namespace Runtime::UI
