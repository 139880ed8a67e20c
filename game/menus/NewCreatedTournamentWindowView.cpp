/*
 * Passes the code and the loading state on to the widgets, skipping each widget that is not there.
 */
#include "game/menus/NewCreatedTournamentWindowView.h"

#include "game/menus/components/LoadingButton.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"

void NewCreatedTournamentWindowView::SetWidgets(Runtime::UI::InputField* pwd, LoadingButton* loading,
                                                Runtime::UI::Button* go)
{
    _pwdInputField = pwd;
    _loadingTween = loading;
    _goButton = go;
}

void NewCreatedTournamentWindowView::SetPwd(const std::string& pwd)
{
    if (Runtime::UI::InputField* field = _pwdInputField.Get())
        field->SetText(pwd);
}

void NewCreatedTournamentWindowView::SetLoading(bool loading)
{
    if (LoadingButton* spinner = _loadingTween.Get())
        spinner->SetLoading(loading);
    // The button is disabled while loading, which mirrors the presenter's own check against a
    // second request.
    if (Runtime::UI::Button* go = _goButton.Get())
        go->SetInteractable(!loading);
}
