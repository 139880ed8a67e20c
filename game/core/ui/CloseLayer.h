/*
 * A close layer backed by one button object that it doesn't own.
 */
#pragma once

#include "game/core/ui/ICloseLayer.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

namespace Runtime
{
class GameObject;
}

namespace Hollowpine::Core::UI
{

class CloseLayer : public Runtime::Component, public ICloseLayer
{
public:
    void Show(bool interactable) override;
    void Close() override;

    void SetButton(Runtime::GameObject* button) { _button = button; }
    bool Interactable() const { return _interactable; }

private:
    Runtime::Ref<Runtime::GameObject> _button;
    // Only stored by Show for callers to read; it isn't applied to the button here.
    bool _interactable = false;
};

} // namespace Hollowpine::Core::UI
