#pragma once

#include "runtime/core/Component.h"
#include "runtime/ui/ILayoutElement.h"

namespace Runtime::UI
{

// Sizes its own rect to what its object asks for (its layout group, text or image): per axis, the
// min or preferred size, or left alone.
class ContentSizeFitter final : public Component, public ILayoutController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void Fit(int axis);
    void MarkDirty();

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace Runtime::UI
