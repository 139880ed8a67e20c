#pragma once

#include "runtime/core/Component.h"

namespace Runtime
{
class Transform;
}

namespace Runtime::UI
{

// Fades everything drawn on its object and below it, nested canvases included: alphas of nested
// groups multiply.
class CanvasGroup final : public Component
{
public:
    CanvasGroup();
    ~CanvasGroup() override;

    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    // The product of the enabled groups' alphas on `at` and all its parents.
    static float InheritedAlpha(const Transform& at);

private:
    float _alpha = 1.0f;
};

} // namespace Runtime::UI
