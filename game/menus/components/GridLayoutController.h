#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/RectTransform.h"

// Places the GridLayoutElements among its children on a grid of square cells that fill its width:
// `_columnCount` columns `_spacing` apart, hanging from its top-left corner. Recomputed on the frame
// after a mark (its own size change, an element's change, MarkForRebuild), only while enabled.
class GridLayoutController : public Runtime::Component
{
public:
    static constexpr Runtime::Vector2 MinAnchor{0.0f, 1.0f};
    static constexpr Runtime::Vector2 MaxAnchor{0.0f, 1.0f};
    static constexpr Runtime::Vector2 Pivot{0.0f, 1.0f};

    int ColumnCount() const { return _columnCount; }
    void SetColumnCount(int columns);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    // The grid's height follows its elements (its anchors then span its parent's top edge).
    void SetAutoHeight(bool value);

    void MarkForRebuild() { _rebuild = true; }
    void OnElementPropertyChange() { MarkForRebuild(); }
    bool NeedsRebuild() const { return _rebuild; }
    // Lays the elements out now; LateUpdate calls it on a frame after a mark.
    void Rebuild();

    void Awake() override;
    void OnEnable() override { MarkForRebuild(); }
    void LateUpdate() override;

private:
    int _columnCount = 24;
    float _spacing = 20.0f;
    bool _autoHeight = false;
    Runtime::Ref<Runtime::UI::RectTransform> _rectTransform;
    bool _rebuild = true;
    Runtime::ScopedSubscription _resized;
};
