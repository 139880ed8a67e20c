#pragma once

#include <string_view>

// Opens the viewer over the running race and closes it again. The race goes on running underneath
// (its routines, uploads and timers must not stop, so nothing is switched off as an object); only
// what shows or takes the back key is turned off while the viewer is up: every renderer, canvas and
// camera of the loaded scenes but the track's (which the viewer shows) and the kept-alive objects,
// the ghost material's player-car input and the focus manager. Close turns them back on.
class ReplayOverlay
{
public:
    // Hides the race, then loads viewerScene additively. The session's runs and track are set.
    static bool Open(std::string_view viewerScene);
    // Unloads viewerScene and shows what Open hid.
    static void Close(std::string_view viewerScene);
};
