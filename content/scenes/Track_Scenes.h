#pragma once

#include <string>
#include <string_view>
#include <vector>

// The track scenes the race table names ("Track_Harbour", "Track_Canyon", "Track_Ridge"), each built
// from its data file in content/tracks/.
void RegisterTrackScenes();
const std::vector<std::string>& TrackSceneNames();
struct TrackData;
// The data a track scene is built from (parsed once), or null for an unknown or unreadable track.
const TrackData* TrackDataOf(std::string_view scene);
