/*
 * Holds hand-set layout sizes and queues a rebuild when one changes. The setters here compare
 * first, so storing an equal value costs nothing; MarkDirty then hands the object's RectTransform
 * to LayoutRebuilder, and without a RectTransform nothing is queued.
 */
#include "runtime/ui/LayoutElement.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/LayoutRebuilder.h"
#include "runtime/ui/RectTransform.h"

namespace Runtime::UI
{

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    if (ignore == _ignoreLayout)
        return;
    _ignoreLayout = ignore;
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority)
{
    if (priority == _priority)
        return;
    _priority = priority;
    MarkDirty();
}

void LayoutElement::Set(float& field, float value)
{
    if (field == value)
        return;
    field = value;
    MarkDirty();
}

void LayoutElement::MarkDirty()
{
    if (RectTransform* rect = GetComponent<RectTransform>())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace Runtime::UI
