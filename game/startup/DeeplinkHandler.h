#pragma once

#include "game/startup/DeepLinkQuery.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

#include <string>
#include <string_view>

// The menu scene's handler of tournament links (montaro://tournament?tournamentPwd=...): fetches the
// tournament by its password, keeps it in the local store, selects it and opens the custom-race window.
class DeeplinkHandler : public Runtime::Component
{
public:
    static constexpr const char* TOURNAMENT_PWD_KEY = "tournamentPwd";
    // A longer link is ignored whole.
    static constexpr size_t MaxLinkLength = 2048;

    // Wired to the completion of the menu scene's builder: listens for links opened while the game
    // runs, then handles the launch link once per process.
    void OnBuilded();
    void HandleDeepLink(const std::string& url);

    // The parameters of the link handled last.
    const DeepLinkArgs& Args() const { return _args; }

    // Tests start a fresh process's state.
    static void ResetFirstRun() { _isFirstRun = true; }

protected:
    void OnDestroy() override;

private:
    void JoinTournament(const std::string& password);

    DeepLinkArgs _args;
    Runtime::ScopedSubscription _linkSubscription;
    inline static bool _isFirstRun = true;
};
