#pragma once

#include "game/controls/IControlsWindowView.h"
#include "game/core/ui/WindowPresenter.h"
#include "runtime/core/Event.h"

#include <optional>
#include <utility>
#include <vector>

class BindingCapture;
class ControlsSettings;

// Shows the player's bindings and writes each change at once: choosing a binding waits for the next
// key or button (the back key cancels); the new control is stored even when another action uses it,
// and both are then shown as conflicting.
class ControlsWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<IControlsWindowView>
{
public:
    // The control as the player reads it: "Up", "W", "A", "RT", "Left stick left"; "None" when empty.
    static std::string DisplayName(ControlSlot slot, const std::string& control);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void Refresh();
    void Choose(ControlAction action, ControlSlot slot);

    ControlsSettings* _settings = nullptr;
    std::optional<std::pair<ControlAction, ControlSlot>> _waitingFor;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
