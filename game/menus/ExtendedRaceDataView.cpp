/*
 * Puts the tournament half of the card on screen by writing texts and switching two objects on or
 * off. The widgets are held as references and looked up on every call, so one that was not given
 * is skipped and the others still update.
 */
#include "game/menus/ExtendedRaceDataView.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"

void ExtendedRaceDataView::SetWidgets(Runtime::GameObject* tournamentPart, Runtime::UI::Text* name,
                                      Runtime::UI::Text* creator, Runtime::UI::Text* status,
                                      Runtime::GameObject* ownerBadge)
{
    _ownerBadge = ownerBadge;
    _tournamentPart = tournamentPart;
    _nameText = name;
    _creatorText = creator;
    _statusText = status;
}

void ExtendedRaceDataView::SetTournamentShown(bool shown)
{
    if (Runtime::GameObject* part = _tournamentPart.Get())
        part->SetActive(shown);
}

void ExtendedRaceDataView::SetTournament(const std::string& name, const std::string& creator,
                                         const std::string& status)
{
    if (Runtime::UI::Text* text = _nameText.Get())
        text->SetText(name);
    if (Runtime::UI::Text* text = _creatorText.Get())
        text->SetText(creator);
    if (Runtime::UI::Text* text = _statusText.Get())
        text->SetText(status);
}

void ExtendedRaceDataView::SetOwnerShown(bool shown)
{
    // Independent of the tournament part's own switch: hiding the badge leaves the name, creator
    // and status as they are.
    if (Runtime::GameObject* badge = _ownerBadge.Get())
        badge->SetActive(shown);
}
