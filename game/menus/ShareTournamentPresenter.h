#pragma once

#include "game/core/ui/WindowPresenter.h"
#include "game/menus/ShareTournamentWindowView.h"
#include "runtime/core/Event.h"

#include <string>

// Shows a tournament's link; its button copies the link to the clipboard.
class ShareTournamentPresenter : public Hollowpine::Core::UI::WindowPresenter<ShareTournamentWindowView>
{
public:
    void SetLink(const std::string& link);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    std::string _link;
    Runtime::ScopedSubscription _share;
};
