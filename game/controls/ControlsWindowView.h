#pragma once

#include "game/controls/IControlsWindowView.h"
#include "game/core/ui/WindowView.h"
#include "game/interface/IPauseChangeable.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"

#include <array>
#include <vector>

// The controls: a key, an alternative key and a pad control for every action, the vibration
// strength, and a reset. Conflicting bindings are drawn in the warning colour. In a race it keeps
// the race paused, as the options window it is opened from does.
class ControlsWindowView : public Hollowpine::Core::UI::WindowView,
                           public IControlsWindowView,
                           public IPauseChangeable
{
public:
    struct Cell
    {
        Runtime::UI::Button* Button = nullptr;
        Runtime::UI::Text* Caption = nullptr;
    };
    struct Widgets
    {
        std::array<std::array<Cell, ControlSlotCount>, ControlActionCount> Bindings{};
        Runtime::UI::Slider* Vibration = nullptr;
        Runtime::UI::Text* VibrationValue = nullptr;
        Runtime::UI::Button* Reset = nullptr;
    };
    void SetWidgets(const Widgets& widgets);

    // A race stays paused while this window is focused.
    bool GamePaused() const override { return true; }

    void SetBinding(ControlAction action, ControlSlot slot, const std::string& text,
                    BindingLook look) override;
    void SetVibration(int percent) override;

    void UI_BindingClick(ControlAction action, ControlSlot slot) { OnBindingClick.Raise(action, slot); }
    void UI_ResetClick() { OnResetClick.Raise(); }
    void UI_VibrationChanged(float value);

private:
    std::array<std::array<Runtime::Ref<Runtime::UI::Text>, ControlSlotCount>, ControlActionCount> _captions;
    Runtime::Ref<Runtime::UI::Slider> _vibration;
    Runtime::Ref<Runtime::UI::Text> _vibrationValue;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
