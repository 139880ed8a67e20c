/*
 * Gives the presenter one event to listen to and two setters to drive the widgets. A click goes
 * out through UI_GoClick, and the code and loading state come back in.
 */
#pragma once

#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/components/LoadingButton.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

#include <string>

// A new tournament's code, and Go to open it.
class NewCreatedTournamentWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Tournament created"; }

    Runtime::Event<> OnJoinTournamentClicked;

    void SetWidgets(Runtime::UI::InputField* pwd, LoadingButton* loading, Runtime::UI::Button* go);
    void SetPwd(const std::string& pwd);
    void SetLoading(bool loading);

    // Raises the event whatever the code or loading state; the presenter decides whether the click
    // counts.
    void UI_GoClick() { OnJoinTournamentClicked.Raise(); }

private:
    Runtime::Ref<Runtime::UI::InputField> _pwdInputField;
    Runtime::Ref<LoadingButton> _loadingTween;
    Runtime::Ref<Runtime::UI::Button> _goButton;
};
