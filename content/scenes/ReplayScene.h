#pragma once

#include "runtime/platform/Result.h"

#include <filesystem>
#include <vector>

struct LeaderboardEntryData;

inline constexpr const char* ReplaySceneName = "Replay";

// The replay viewer: the runs of ReplaySession on their track, with its controls (ui/ReplayTemplate).
void RegisterReplayScene();

// Opens the viewer over the race just driven: the player's run and the race's ghosts. Back returns to
// the results window. False when the race has nothing recorded to show.
bool OpenReplayOfRace();

// A row of the results window has a run to replay: the player's own, or a driver among the race's
// ghosts.
bool HasReplayOf(const LeaderboardEntryData& entry);
// Opens the viewer over the race on a row's run: the player's from the race, another driver's
// downloaded with the race's ghost call.
void OpenReplayOfDriver(const LeaderboardEntryData& entry);

// Sets the session to ghost record files (the first one followed, up to eight) on the track the first
// run's frames lie on, for the viewer as the program's first scene (Back ends the program).
Runtime::Result<void> PrepareReplayFiles(const std::vector<std::filesystem::path>& paths);
