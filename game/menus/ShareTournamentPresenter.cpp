/*
 * Copies a tournament link to the clipboard when the share button is clicked and tells the player
 * how it went. SetLink stores the link and shows it; the click handler reads the stored link at
 * the time of the click, so a new link needs no new subscription.
 */
#include "game/menus/ShareTournamentPresenter.h"

#include "game/menus/CustomRacePresenter.h"
#include "runtime/core/Log.h"
#include "runtime/input/Clipboard.h"

void ShareTournamentPresenter::Initialize()
{
    WindowPresenter::Initialize();
    if (ShareTournamentWindowView* view = GetView())
        _share = view->OnShareClicked.SubscribeScoped(
            [this]
            {
                ShareTournamentWindowView* v = GetView();
                // With no link set, a click leaves both the clipboard and the notice alone.
                if (_link.empty() || !v)
                    return;
                const Runtime::Result<void> copied = Runtime::Clipboard::SetText(_link);
                if (!copied)
                    Runtime::Log::Warning("Tournament link not copied: " + copied.Error());
                v->ShowNotice(copied ? std::string(CustomRacePresenter::CopiedText)
                                     : CustomRacePresenter::NotCopiedText + copied.Error());
            });
}

void ShareTournamentPresenter::Deinitialize()
{
    _share.Reset();
    WindowPresenter::Deinitialize();
}

void ShareTournamentPresenter::SetLink(const std::string& link)
{
    // Runs first so that the view and its click handler are set up before the link is shown.
    TryDoInitialize();
    _link = link;
    if (ShareTournamentWindowView* view = GetView())
    {
        view->SetLink(link);
        // Clears the notice left by an earlier copy, which would otherwise seem to refer to the
        // new link.
        view->ShowNotice("");
    }
}
