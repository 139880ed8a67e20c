/*
 * Keeps one table that pairs each track scene's name with its data file; registration, the name
 * list and the data lookup all read from it. A scene's builder and the lookup load through the
 * same cache, so both work on one parsed track, shared as const.
 */
#include "content/scenes/Track_Scenes.h"

#include "content/tracks/TrackBuilder.h"
#include "content/tracks/TrackData.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"

#include <map>
#include <memory>

namespace
{
struct TrackScene
{
    const char* Scene;
    const char* File;
};

constexpr TrackScene Tracks[] = {
    {"Track_Harbour", "Harbour.json"},
    {"Track_Canyon", "Canyon.json"},
    {"Track_Ridge", "Ridge.json"},
};

// Parsed once per run: a restart rebuilds the scene from the same data.
std::shared_ptr<const TrackData> LoadTrack(const char* file)
{
    // The transparent std::less<> lets find compare against the char pointer without building a
    // string first.
    static std::map<std::string, std::shared_ptr<const TrackData>, std::less<>> cache;
    if (auto it = cache.find(file); it != cache.end())
        return it->second;
    Runtime::Result<TrackData> data = TrackData::Load(file);
    if (!data)
    {
        // A failed load is not cached, so the next request reads the file and logs again.
        Runtime::Log::Error(std::string("Track ") + file + " cannot be read: " + data.Error());
        return nullptr;
    }
    auto track = std::make_shared<const TrackData>(std::move(data).Value());
    cache.emplace(file, track);
    return track;
}
} // namespace

void RegisterTrackScenes()
{
    for (const TrackScene& track : Tracks)
    {
        // The captured pointer refers to a string literal in the table, so it outlives the
        // callback. When loading yields null, Build is skipped and the scene gets no track.
        Runtime::SceneManager::Register(track.Scene,
                                        [file = track.File](Runtime::Scene& scene)
                                        {
                                            if (std::shared_ptr<const TrackData> data = LoadTrack(file))
                                                TrackBuilder::Build(scene, *data);
                                        });
    }
}

const std::vector<std::string>& TrackSceneNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> list;
        for (const TrackScene& track : Tracks)
            list.emplace_back(track.Scene);
        return list;
    }();
    return names;
}

std::shared_ptr<const TrackData> FindTrackData(std::string_view scene)
{
    for (const TrackScene& track : Tracks)
        if (scene == track.Scene)
            return LoadTrack(track.File);
    return nullptr;
}
