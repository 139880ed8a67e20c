#pragma once

#include "game/core/ui/WindowView.h"
#include "runtime/core/Event.h"

// Shown once, on the first start.
class WelcomeWindowView : public Hollowpine::Core::UI::WindowView
{
public:
    void UI_AcceptClick() { OnAcceptClick.Raise(); }
    Runtime::Event<> OnAcceptClick;
};
