#pragma once

#include <string>

// Which race a runner drives and where it races on-line, as the command line chose them; the
// headless and the windowed race both start from it.
struct RaceOptions
{
    int RaceId = 1;
    int Laps = 0; // 0 keeps the race's own lap count
    // A server to sign in to, race the ghosts of and upload the run to; empty races off-line.
    std::string Server;
};
