/*
 * Writes the link and the notice into their widgets, skipping a widget that is not set.
 */
#include "game/menus/ShareTournamentWindowView.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"

void ShareTournamentWindowView::SetWidgets(Runtime::UI::InputField* link, Runtime::UI::Text* notice)
{
    _link = link;
    _notice = notice;
}

void ShareTournamentWindowView::SetLink(const std::string& link)
{
    if (Runtime::UI::InputField* field = _link.Get())
        field->SetText(link);
}

// Empty text also deactivates the notice's object, so the same call shows and hides it.
void ShareTournamentWindowView::ShowNotice(const std::string& text)
{
    if (Runtime::UI::Text* notice = _notice.Get())
    {
        notice->SetText(text);
        notice->GetGameObject().SetActive(!text.empty());
    }
}
