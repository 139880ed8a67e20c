#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TrackData;

// The track scenes the race table names ("Track_Harbour", "Track_Canyon", "Track_Ridge"), each built
// from its data file in content/tracks/.
void RegisterTrackScenes();
const std::vector<std::string>& TrackSceneNames();

struct TrackData;
// The data a track scene is built from (read once per run); none for an unknown scene or a file
// that cannot be read (logged).
std::shared_ptr<const TrackData> TrackDataForScene(std::string_view scene);
