/*
 * Pointer clicks and submits raise the same onClick, provided the button is active, enabled and
 * interactable.
 */
#include "runtime/ui/Button.h"

namespace Runtime::UI
{

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button != 0 || !IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Raise();
}

void Button::OnSubmit()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Raise();
}

} // namespace Runtime::UI
