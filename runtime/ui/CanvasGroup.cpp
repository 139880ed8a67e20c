#include "runtime/ui/CanvasGroup.h"

#include "runtime/core/GameObject.h"
#include "runtime/math/Mathf.h"
#include "runtime/ui/detail/ComponentEpoch.h"

namespace Runtime::UI
{

CanvasGroup::CanvasGroup()
{
    ComponentEpoch::Bump();
}

CanvasGroup::~CanvasGroup()
{
    ComponentEpoch::Bump();
}

void CanvasGroup::SetAlpha(float alpha)
{
    _alpha = Mathf::Clamp01(alpha);
}

float CanvasGroup::InheritedAlpha(const Transform& at)
{
    float alpha = 1.0f;
    for (const Transform* t = &at; t != nullptr; t = t->Parent())
    {
        GameObject& go = t->GetGameObject();
        if (const CanvasGroup* group = go.GetComponent<CanvasGroup>(); group && group->Enabled())
            alpha *= group->_alpha;
    }
    return alpha;
}

} // namespace Runtime::UI
