/*
 * Switches the layer's button object on and off. OnClosed is raised after the button is hidden,
 * even when none is set.
 */
#include "game/core/ui/CloseLayer.h"

#include "runtime/core/GameObject.h"

namespace Hollowpine::Core::UI
{

void CloseLayer::Show(bool interactable)
{
    _interactable = interactable;
    if (Runtime::GameObject* button = _button.Get())
        button->SetActive(true);
}

void CloseLayer::Close()
{
    if (Runtime::GameObject* button = _button.Get())
        button->SetActive(false);
    OnClosed.Raise();
}

} // namespace Hollowpine::Core::UI
