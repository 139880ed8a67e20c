#pragma once

#include "game/core/ui/WindowView.h"
#include "runtime/core/Event.h"

// Asks before quitting when the main menu is closed with nothing else open.
class CloseAppWindowView : public Hollowpine::Core::UI::WindowView
{
public:
    void UI_CloseAppClick() { OnCloseAppClicked.Raise(); }
    void UI_CancelClick() { OnCancelClicked.Raise(); }
    Runtime::Event<> OnCloseAppClicked;
    Runtime::Event<> OnCancelClicked;
};
