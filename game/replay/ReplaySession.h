#pragma once

#include "game/ghosts/format/GhostRecordFileData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Montaro::Models::Application
{
class UserProfile;
}

// One run the viewer shows: its record and, when known, the driver's profile (the name badge).
struct ReplayRun
{
    GhostRecordFileData Record;
    std::shared_ptr<Montaro::Models::Application::UserProfile> User;
    bool IsPlayer = false;
};

// What the replay viewer shows next and where its Back leads: kept per engine, filled by whoever
// opens the viewer (the results window, a leaderboard row, the --replay option).
struct ReplaySession
{
    std::vector<ReplayRun> Runs;
    std::string TrackScene; // loaded by the viewer unless already loaded
    int TrackVariant = 0;
    // Opened over a running race (Back closes the viewer): what was hidden and comes back when it
    // closes. Not over a scene, the viewer is the program's own and its Back ends the program.
    std::vector<Runtime::Ref<Runtime::Component>> Hidden;
    bool OverScene = false;

    static ReplaySession& Current();
};
