/*
 * Shows the code field, the Go button and the feedback of the join window. It keeps no loading
 * state of its own: the presenter calls SetLoading around each request and PlayInvalid when the
 * code is refused.
 */
#include "game/menus/JoinTournamentWindowView.h"

#include "game/core/tween/Tween.h"
#include "game/menus/components/LoadingButton.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

void JoinTournamentWindowView::SetWidgets(Runtime::UI::InputField* pwd,
                                          Hollowpine::Core::Tween2::Tween* invalid, LoadingButton* loading,
                                          Runtime::UI::Button* go)
{
    _pwdInputField = pwd;
    _invalidTween = invalid;
    _loadingTween = loading;
    _goButton = go;
}

void JoinTournamentWindowView::SetPwd(const std::string& pwd)
{
    if (Runtime::UI::InputField* field = _pwdInputField.Get())
        field->SetText(pwd);
}

std::string JoinTournamentWindowView::Pwd() const
{
    const Runtime::UI::InputField* field = _pwdInputField.Get();
    // Without a field the result is an empty string, which the presenter ignores as if nothing had
    // been typed.
    return field ? field->GetText() : std::string();
}

void JoinTournamentWindowView::SetLoading(bool loading)
{
    if (LoadingButton* spinner = _loadingTween.Get())
        spinner->SetLoading(loading);
    if (Runtime::UI::Button* go = _goButton.Get())
        go->SetInteractable(!loading);
}

void JoinTournamentWindowView::PlayInvalid()
{
    if (Hollowpine::Core::Tween2::Tween* tween = _invalidTween.Get())
    {
        // Reset first, so a second wrong code entered while the animation is still running plays
        // it from its start.
        tween->ResetAnimation();
        tween->StartAnimation(false);
    }
}
