#pragma once

#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace Runtime
{
class Transform;
}

namespace Runtime::UI
{

class CanvasGroup;
class Graphic;
class RectMask;
class RectTransform;

// A world-space drawing surface: draws every active Graphic on its object and below it (one per
// object), in hierarchy order so later siblings and children cover earlier ones. Its scale turns UI units
// into world units; its SortingOrder places it among other transparent draws, and all its graphics sort by
// the canvas's distance, never apart. A canvas inside another one is drawn as part of it (in hierarchy order,
// with its sorting) unless it overrides sorting, in which case it draws itself with its own SortingOrder.
//
// In screen space the canvas is laid over one camera's view instead, just beyond its near plane,
// whatever its own transform: its rectangle becomes the view's size in UI units, where one unit is
// the reference scaler's share of a pixel (1920 × 1080 units fill a 1920 × 1080 view; other sizes
// blend the width and height ratios in log space by MatchWidthOrHeight, 0 = width, 1 = height).
// Its children are placed relative to its centre.
class Canvas final : public Renderer
{
public:
    Canvas();
    ~Canvas() override;

    enum class RenderMode
    {
        WorldSpace,
        ScreenSpaceCamera,
    };

    RenderMode Mode() const { return _mode; }
    void SetWorldSpace() { _mode = RenderMode::WorldSpace; }
    // Laid over `camera` at planeDistance in front of it (just beyond the near plane when 0).
    void SetScreenSpace(Camera& camera, float planeDistance = 0.0f);
    // The camera a screen-space canvas lies over, or null.
    Camera* WorldCamera() const { return _camera.Get(); }
    // The camera a screen canvas lies over (null in world space or once it is gone).
    const Camera* ScreenCamera() const
    {
        return _mode == RenderMode::ScreenSpaceCamera ? _camera.Get() : nullptr;
    }
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution, float matchWidthOrHeight = 0.5f);
    float MatchWidthOrHeight() const { return _match; }
    // UI units per pixel of a view of this size, as the reference scaler gives it.
    float ScaleFactor(float pixelWidth, float pixelHeight) const;

    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // True when no canvas above it draws it.
    bool DrawsItself() const;

    // Brings every graphic's mesh up to date, as a draw does first (layout and masks included).
    void RebuildGraphics();
    // A screen canvas's rect follows the screen; then pending layout is rebuilt. Runs every frame
    // (LateUpdate), headless too; call it to see layout settle without stepping a frame.
    void UpdateLayout();
    void LateUpdate() override { UpdateLayout(); }

    // The size in pixels of what a screen canvas covers: the camera's share of its window, or
    // 1280 × 720 when there is no window (headless).
    static Vector2 ScreenPixelSize(const Camera* camera);

    Bounds WorldBounds() const override;
    void CollectDraws(detail::DrawCollector& collector, const Camera& camera) override;

private:
    struct Clip;
    // One object of the tree below the canvas (inactive ones too) with the components the walk
    // needs, found once. The pointers are only read after the cache is proven current: the same
    // transforms in the same order and no walk component made or destroyed since (the epoch), so
    // a steady frame walks the tree without a single component lookup.
    struct Node
    {
        Transform* transform;
        Graphic* graphic;
        CanvasGroup* group;
        RectMask* mask;
        RectTransform* rect;
        Canvas* canvas;
        size_t childCount;
        size_t end; // one past the last node of its subtree
    };
    void RefreshNodes() const;
    bool NodesMatch(const Transform& at, size_t& index) const;
    void AddNodes(Transform& at) const;
    // Calls visit(graphic, inherited alpha) for every graphic it draws, in drawing order, after
    // setting its clip from the masks above it.
    template <class F> void Visit(F&& visit) const;
    template <class F> size_t Visit(size_t index, float alpha, const Clip& clip, F&& visit) const;

    mutable std::vector<Node> _nodes;
    mutable uint32_t _nodesEpoch = 0;
    bool _overrideSorting = false;
    RenderMode _mode = RenderMode::WorldSpace;
    Ref<Camera> _camera;
    float _planeDistance = 0.0f;
    Vector2 _referenceResolution{1920.0f, 1080.0f};
    float _match = 0.5f;
};

} // namespace Runtime::UI
