/*
 * Declares the join window's view, which hands the typed code to its presenter through one event.
 * Its header title is fixed here instead of being derived from the object's name.
 */
#pragma once

#include "game/core/tween/Tween.h"
#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/components/LoadingButton.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

#include <string>

// Join a tournament by its code: the code field, Go (with its spinner) and the invalid-code shake.
class JoinTournamentWindowView : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Join a tournament"; }

    // Carries the field's text as typed, possibly empty; the subscriber decides whether it is
    // worth a request.
    Runtime::Event<const std::string&> OnJoinTournamentClicked;

    void SetWidgets(Runtime::UI::InputField* pwd, Hollowpine::Core::Tween2::Tween* invalid,
                    LoadingButton* loading, Runtime::UI::Button* go);

    void SetPwd(const std::string& pwd);
    std::string Pwd() const;
    void SetLoading(bool loading);
    void PlayInvalid();

    // The text is read at the moment of the click, so later edits don't affect a request already
    // started.
    void UI_GoClick() { OnJoinTournamentClicked.Raise(Pwd()); }

private:
    Runtime::Ref<Runtime::UI::InputField> _pwdInputField;
    Runtime::Ref<Hollowpine::Core::Tween2::Tween> _invalidTween;
    Runtime::Ref<LoadingButton> _loadingTween;
    Runtime::Ref<Runtime::UI::Button> _goButton;
};
