#pragma once

#include "runtime/core/Component.h"
#include "runtime/ui/ILayoutElement.h"

namespace Runtime::UI
{

// Sizes set by hand for layout groups, overriding what the object's other elements say (priority 1).
// Negative values leave the size to them; IgnoreLayout takes the object out of its parent's group.
class LayoutElement final : public Component, public ILayoutElement
{
public:
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float value) { Set(_minWidth, value); }
    void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    void SetMinHeight(float value) { Set(_minHeight, value); }
    void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    void SetLayoutPriority(int priority);

    float MinWidth() const override { return _minWidth; }
    float PreferredWidth() const override { return _preferredWidth; }
    float FlexibleWidth() const override { return _flexibleWidth; }
    float MinHeight() const override { return _minHeight; }
    float PreferredHeight() const override { return _preferredHeight; }
    float FlexibleHeight() const override { return _flexibleHeight; }
    int LayoutPriority() const override { return _priority; }

    void OnEnable() override { MarkDirty(); }
    void OnDisable() override { MarkDirty(); }

private:
    void Set(float& field, float value);
    void MarkDirty();

    float _minWidth = -1.0f;
    float _preferredWidth = -1.0f;
    float _flexibleWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleHeight = -1.0f;
    int _priority = 1;
    bool _ignoreLayout = false;
};

} // namespace Runtime::UI
