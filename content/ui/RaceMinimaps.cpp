/*
 * Turns a list of races into a catalogue of minimap pictures. ForGame collects the races, has Make
 * draw the pictures and keeps the catalogue in the engine's state; with no current engine it
 * builds a new one on each call.
 */
#include "content/ui/RaceMinimaps.h"

#include "content/scenes/Track_Scenes.h"
#include "content/tracks/MinimapPicture.h"
#include "game/core/common/MontaroApp.h"
#include "game/models/application/BuiltInDatabase.h"
#include "game/models/application/GameDesignDatabase.h"
#include "runtime/core/Engine.h"
#include "runtime/core/Log.h"

#include <set>

using Montaro::Models::Application::GameDesignDatabase;
using Montaro::Models::Application::Race;

namespace
{
struct MinimapCache
{
    std::shared_ptr<RaceMinimaps::Catalogue> Catalogue;
};

std::vector<Race> GameRaces()
{
    std::shared_ptr<GameDesignDatabase> database;
    if (MontaroApp::IsCreated())
        database = MontaroApp::Instance()->Get<GameDesignDatabase>("GDD");
    // Reached when there is no app yet or the app has no such database. If the built-in one fails
    // to load too, the error is logged and the empty list leads to an empty catalogue.
    if (!database)
    {
        auto builtIn = Montaro::Models::Application::LoadBuiltInDatabase();
        if (!builtIn)
        {
            Runtime::Log::Error("minimaps: " + builtIn.Error());
            return {};
        }
        database = builtIn.Value();
    }
    std::vector<Race> races;
    for (const auto& [id, race] : database->Races)
        races.push_back(race);
    return races;
}
} // namespace

std::shared_ptr<RaceMinimaps::Catalogue> RaceMinimaps::Make(const std::vector<Race>& races)
{
    auto catalogue = std::make_shared<Catalogue>();
    std::set<int> done;
    for (const Race& race : races)
    {
        // A number counts as done before its track is looked up, so later races with the same
        // number are skipped even when the first gave no picture.
        if (!done.insert(race.Minimap).second)
            continue;
        std::shared_ptr<const TrackData> track = TrackDataForScene(race.Map);
        if (!track)
            continue;
        if (std::shared_ptr<Runtime::Sprite> picture = MinimapPicture::Make(*track, race.TrackVariant))
            catalogue->Add(race.Minimap, std::move(picture));
    }
    catalogue->Initialize();
    return catalogue;
}

std::shared_ptr<RaceMinimaps::Catalogue> RaceMinimaps::ForGame()
{
    Runtime::Engine* engine = Runtime::Engine::Current();
    if (!engine)
        return Make(GameRaces());
    MinimapCache& cache = engine->State<MinimapCache>();
    if (!cache.Catalogue)
        cache.Catalogue = Make(GameRaces());
    return cache.Catalogue;
}
