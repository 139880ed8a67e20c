#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace Runtime::UI
{

// Raises onClick when clicked (down and up on it) or submitted (Return, game-pad A) while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
};

} // namespace Runtime::UI
