#pragma once

#include "game/menus/RaceDataTrackInfo.h"

class CustomRacePresenter;
class MenuWidgets;
namespace Runtime
{
class Camera;
}
namespace Hollowpine::Core::UI
{
class WindowManager;
}

struct TournamentWindows
{
    CustomRacePresenter* CustomRace = nullptr;
};

// The tournament window, the join, create and track windows it opens, the custom race window, and the
// new-tournament and share windows.
TournamentWindows BuildTournamentWindows(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                                         Runtime::Camera& camera);

// A race's lap length from its track's centre line; every road the track builder lays is asphalt.
RaceTrackInfoSource MenuRaceTrackInfo();
