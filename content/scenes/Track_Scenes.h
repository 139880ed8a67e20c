#pragma once

#include <string>
#include <vector>

// The track scenes the race table names ("Track_Harbour", "Track_Canyon", "Track_Ridge"), each built
// from its data file in content/tracks/.
void RegisterTrackScenes();
const std::vector<std::string>& TrackSceneNames();
