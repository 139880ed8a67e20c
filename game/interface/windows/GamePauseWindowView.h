#pragma once

#include "game/core/ui/WindowView.h"
#include "game/interface/IPauseChangeable.h"
#include "runtime/core/Event.h"

// The pause window: resume, restart, back to the menu, settings. Game time stands still while it
// has focus.
class GamePauseWindowView : public Hollowpine::Core::UI::WindowView, public IPauseChangeable
{
public:
    Runtime::Event<> OnResetClicked;
    Runtime::Event<> OnResumeClicked;
    Runtime::Event<> OnBackToMenuClicked;
    Runtime::Event<> OnSettingsClicked;

    bool GamePaused() const override { return true; }
    bool ShowBackButton() const { return false; }

    // Bound to the window's buttons.
    void UI_ResetClicked() { OnResetClicked.Raise(); }
    void UI_ResumeClicked() { OnResumeClicked.Raise(); }
    void UI_BackToMenuClicked() { OnBackToMenuClicked.Raise(); }
    void UI_SettingsClicked() { OnSettingsClicked.Raise(); }
};
