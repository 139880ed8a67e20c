#pragma once

#include <string_view>

// Opens the viewer over the running scenes and closes it again: the roots of every loaded scene but
// the track's (which the viewer shows) and the kept-alive objects are switched off while it is up,
// then switched back on, so the race behind it and its results window are as they were.
class ReplayOverlay
{
public:
    // Hides the scenes, then loads viewerScene additively. The session's runs and track are set.
    static bool Open(std::string_view viewerScene);
    // Unloads viewerScene and shows what Open hid.
    static void Close(std::string_view viewerScene);
};
