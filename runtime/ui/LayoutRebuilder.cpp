/*
 * Keeps a per-engine queue of layout roots and lays each one out in two passes, width and then
 * height. Marking climbs to the outermost parent group and queues it once; RebuildPending first
 * adds groups whose child count changed, then works through the queue and empties it. In each pass
 * sizes are gathered from the leaves up and applied from the root down. The rebuilding flag drops
 * marks made while rects are being set.
 */
#include "runtime/ui/LayoutRebuilder.h"

#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/ILayoutElement.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Runtime::UI
{

namespace
{
struct LayoutQueue
{
    LayoutQueue()
    {
        roots.reserve(32);
        groups.reserve(64);
    }
    std::vector<Ref<RectTransform>> roots;
    std::vector<Ref<LayoutGroup>> groups;
    bool rebuilding = false;
};

// Null when there is no current engine; marking, tracking and pending rebuilds then do nothing.
LayoutQueue* Queue()
{
    Engine* engine = Engine::Current();
    return engine ? &engine->State<LayoutQueue>() : nullptr;
}

bool HasEnabled(const GameObject& go, bool groupOnly)
{
    for (size_t i = 0; i < go.ComponentCount(); ++i)
    {
        Component& c = go.ComponentAt(i);
        if (!c.Enabled())
            continue;
        if (groupOnly ? dynamic_cast<LayoutGroup*>(&c) != nullptr
                      : dynamic_cast<ILayoutController*>(&c) != nullptr)
            return true;
    }
    return false;
}

// Children go first because a group's own sizes are built from those of its children. Inactive
// subtrees are skipped whole.
void CalculateInputs(Transform& at, int axis)
{
    GameObject& go = at.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    for (size_t i = 0; i < at.ChildCount(); ++i)
        CalculateInputs(at.GetChild(i), axis);
    for (size_t i = 0; i < go.ComponentCount(); ++i)
    {
        Component& c = go.ComponentAt(i);
        if (auto* element = dynamic_cast<ILayoutElement*>(&c); element && c.Enabled())
            axis == 0 ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
    }
}

// Parents go before children, so a child's controllers start from the size its parent has just
// given it.
void SetLayout(Transform& at, int axis)
{
    GameObject& go = at.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    // Controllers of the object's own size (fitters) before those placing its children (groups);
    // one look at each component.
    constexpr size_t MaxGroups = 4;
    ILayoutController* groups[MaxGroups];
    size_t groupCount = 0;
    for (size_t i = 0; i < go.ComponentCount(); ++i)
    {
        Component& c = go.ComponentAt(i);
        auto* controller = c.Enabled() ? dynamic_cast<ILayoutController*>(&c) : nullptr;
        if (!controller)
            continue;
        // Groups are held back until the fitters have run, since they place children inside the
        // size a fitter may still change.
        if (dynamic_cast<LayoutGroup*>(&c) && groupCount < MaxGroups)
            groups[groupCount++] = controller;
        else
            axis == 0 ? controller->SetLayoutHorizontal() : controller->SetLayoutVertical();
    }
    for (size_t i = 0; i < groupCount; ++i)
        axis == 0 ? groups[i]->SetLayoutHorizontal() : groups[i]->SetLayoutVertical();
    for (size_t i = 0; i < at.ChildCount(); ++i)
        SetLayout(at.GetChild(i), axis);
}
} // namespace

// Climbs while the parent has both a RectTransform and an enabled LayoutGroup. With groups A > B >
// C, a mark on C queues only A, because a new size in C can change B and then A.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    LayoutQueue* queue = Queue();
    if (!queue || queue->rebuilding)
        return;
    RectTransform* root = &rect;
    for (;;)
    {
        const Transform* parent = root->GetTransform().Parent();
        RectTransform* up = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (!up || !HasEnabled(up->GetGameObject(), true))
            break;
        root = up;
    }
    // No parent group places this rect and no enabled controller sits on it, so a rebuild would
    // have nothing to start from.
    if (root == &rect && !HasEnabled(rect.GetGameObject(), false))
        return;
    for (const Ref<RectTransform>& queued : queue->roots)
        if (queued.Get() == root)
            return;
    queue->roots.emplace_back(*root);
}

// Looks at queued roots only; changes in child count are not seen until RebuildPending polls the
// groups.
bool LayoutRebuilder::HasPending()
{
    const LayoutQueue* queue = Queue();
    return queue && !queue->roots.empty();
}

void LayoutRebuilder::RebuildPending()
{
    LayoutQueue* queue = Queue();
    if (!queue)
        return;
    // Has to come before the loop over the roots, so that roots found here are laid out in this
    // same call.
    for (const Ref<LayoutGroup>& group : queue->groups)
        if (LayoutGroup* g = group.Get(); g && g->ChildCountChanged())
            if (RectTransform* rect = g->GetComponent<RectTransform>())
                MarkLayoutForRebuild(*rect);
    for (size_t i = 0; i < queue->roots.size(); ++i)
    {
        RectTransform* root = queue->roots[i].Get();
        // A root that is gone or inactive is dropped with the rest when the queue is cleared; it
        // needs a new mark to be laid out later.
        if (!root || !root->GetGameObject().ActiveInHierarchy())
            continue;
        // Each root is rebuilt in full: marks made meanwhile by the rects it sets are noise.
        queue->rebuilding = true;
        // The width pass finishes for the whole subtree before heights are calculated, so a height
        // that depends on width, such as that of wrapped text, sees the final one.
        for (int axis = 0; axis < 2; ++axis)
        {
            CalculateInputs(root->GetTransform(), axis);
            SetLayout(root->GetTransform(), axis);
        }
        queue->rebuilding = false;
    }
    queue->roots.clear();
}

// Works without an engine too. The old flag is put back rather than cleared, so a call made during
// a rebuild does not let marks through early. A queued root stays queued.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    LayoutQueue* queue = Queue();
    const bool was = queue && queue->rebuilding;
    if (queue)
        queue->rebuilding = true;
    for (int axis = 0; axis < 2; ++axis)
    {
        CalculateInputs(root.GetTransform(), axis);
        SetLayout(root.GetTransform(), axis);
    }
    if (queue)
        queue->rebuilding = was;
}

void LayoutRebuilder::Track(LayoutGroup& group)
{
    if (LayoutQueue* queue = Queue())
        queue->groups.emplace_back(group);
}

void LayoutRebuilder::Untrack(LayoutGroup& group)
{
    // Refs whose group is already gone are swept out in the same go.
    if (LayoutQueue* queue = Queue())
        std::erase_if(queue->groups, [&](const Ref<LayoutGroup>& g) { return !g || g.Get() == &group; });
}

} // namespace Runtime::UI
