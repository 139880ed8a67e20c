/*
 * Combines the settings of nested groups by walking from an object up through its parents: alphas
 * multiply, while one enabled non-interactable group is enough to refuse interaction. A counter
 * shared by all groups moves on when a group is enabled, disabled or has its interactable flag
 * changed, so a caller can tell that an answer it kept may be stale.
 */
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

namespace
{
uint64_t s_interactableVersion = 1;
}

void CanvasGroup::OnEnable()
{
    ++s_interactableVersion;
}

void CanvasGroup::OnDisable()
{
    ++s_interactableVersion;
}

void CanvasGroup::SetInteractable(bool value)
{
    // Setting the same value leaves the counter alone, so kept answers are not rechecked for
    // nothing.
    if (value == _interactable)
        return;
    _interactable = value;
    ++s_interactableVersion;
}

uint64_t CanvasGroup::InteractableVersion()
{
    return s_interactableVersion;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform& at)
{
    for (const Transform* t = &at; t != nullptr; t = t->Parent())
    {
        if (const CanvasGroup* group = t->GetGameObject().GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->_interactable)
            return false;
    }
    return true;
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
