#pragma once

#include "runtime/core/Component.h"

#include <cstdint>

namespace Runtime
{
class Transform;
}

namespace Runtime::UI
{

// Fades everything drawn on its object and below it, nested canvases included: alphas of nested
// groups multiply. It can also make everything below it non-interactable, or let pointer events
// pass through it to what lies behind.
class CanvasGroup final : public Component
{
public:
    // A group coming or going changes what is interactable below it.
    void OnEnable() override;
    void OnDisable() override;
    CanvasGroup();
    ~CanvasGroup() override;

    float Alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }

    // False when an enabled group on `at` or a parent is not interactable.
    static bool GroupsAllowInteraction(const Transform& at);
    // Changes whenever any group's interactable flag does (selectables compare it to stay current).
    static uint64_t InteractableVersion();

    // The product of the enabled groups' alphas on `at` and all its parents.
    static float InheritedAlpha(const Transform& at);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

} // namespace Runtime::UI
