#pragma once

// The race scene "Race": one Builder over the race-scene steps, wired to start the race when the
// build completes. Registers the track scenes too.
inline constexpr const char* RaceSceneName = "Race";

void RegisterRaceScenes();
