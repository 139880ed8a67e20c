#pragma once

namespace Runtime::UI
{

class LayoutGroup;
class RectTransform;

// Lays out rects only when something asked: a layout group's settings, a child added, removed,
// activated or resized, a layout element changed. Marks queue the layout root (the topmost of an
// unbroken chain of parent layout groups, or the rect itself when it has a controller); the canvas
// rebuilds what is queued once a frame, before drawing. Nothing queued costs a look at the child
// counts of the enabled layout groups. State is kept per engine.
class LayoutRebuilder
{
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds every queued root (children's sizes first, then widths top-down, then heights).
    static void RebuildPending();
    // Lays out the subtree under `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static bool HasPending();

    // Layout groups register while enabled, so a change in their child count is noticed.
    static void Track(LayoutGroup& group);
    static void Untrack(LayoutGroup& group);
};

} // namespace Runtime::UI
