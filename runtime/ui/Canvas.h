#pragma once

#include "runtime/render/Renderer.h"

namespace Runtime
{
class Transform;
}

namespace Runtime::UI
{

class Graphic;

// A world-space drawing surface: draws every active Graphic on its object and below it (one per
// object), in hierarchy order so later siblings and children cover earlier ones. Its scale turns UI units
// into world units; its SortingOrder places it among other transparent draws, and all its graphics sort by
// the canvas's distance, never apart. A canvas inside another one is drawn as part of it (in hierarchy order,
// with its sorting) unless it overrides sorting, in which case it draws itself with its own SortingOrder.
class Canvas final : public Renderer
{
public:
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // True when no canvas above it draws it.
    bool DrawsItself() const;

    // Brings every graphic's mesh up to date, as a draw does first.
    void RebuildGraphics();

    Bounds WorldBounds() const override;
    void CollectDraws(detail::DrawCollector& collector, const Camera& camera) override;

private:
    template <class F> void Visit(Transform& at, F&& visit) const;

    bool _overrideSorting = false;
};

} // namespace Runtime::UI
