/*
 * Checks the generated minimap pictures against the tracks they are drawn from, by turning world
 * points into pixels and reading the colours there. The first test loads each track file, builds
 * the track to find its minimap centre, and samples the picture along the centre line, in two
 * corners and around the start line. The second makes a catalogue from the built-in races and
 * looks pictures up by minimap number. Both rely on the fixture, which points the resource path at
 * the source tree's content.
 */
#include "content/scenes/Track_Scenes.h"
#include "content/tracks/MinimapPicture.h"
#include "content/tracks/TrackBuilder.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackSpline.h"
#include "content/ui/RaceMinimaps.h"
#include "game/models/application/BuiltInDatabase.h"
#include "game/models/application/GameDesignDatabase.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/render/Texture2D.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Runtime;
using Montaro::Models::Application::Race;

namespace
{
class MinimapPicturesTest : public ::testing::Test
{
protected:
    MinimapPicturesTest() { Paths::SetResourcesPath(TestSupport::SourceDir() / "content"); }
    ~MinimapPicturesTest() override { Paths::ResetOverrides(); }

    // The picture's pixel over a world point (x, z), given the world point under its pivot.
    static Color32 PixelAt(const Sprite& sprite, Vector2 pivotWorld, float x, float z)
    {
        // The cast is unchecked, so the sprite's texture must really be a Texture2D.
        const auto& texture = static_cast<const Texture2D&>(*sprite.texture);
        // The pivot is a fraction of the picture's size: with 0.5, the pivot's world point lands
        // at half the width, and a point 10 units further along x lies 10 * pixelsPerUnit pixels
        // beyond it. World z runs along the picture's y.
        const float px = (x - pivotWorld.x) * sprite.pixelsPerUnit + sprite.pivot.x * sprite.rect.width;
        const float py = (z - pivotWorld.y) * sprite.pixelsPerUnit + sprite.pivot.y * sprite.rect.height;
        // Floor and not a bare cast, which rounds toward zero: -0.4 would become pixel 0, and a
        // point just outside would read the edge.
        return texture.GetPixel(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)));
    }

    static std::vector<Race> BuiltInRaces()
    {
        auto database = Montaro::Models::Application::LoadBuiltInDatabase();
        // A load failure is recorded without leaving the function, because gtest's fatal
        // assertions need a void return type. The empty list that comes back then stops the
        // caller.
        EXPECT_TRUE(database) << database.Error();
        std::vector<Race> races;
        // The races are copied, so the list does not depend on the database, which is local to
        // this function.
        if (database)
            for (const auto& [id, race] : database.Value()->Races)
                races.push_back(race);
        return races;
    }

    // As a member the engine is up before the constructor body sets the resource path, and it goes
    // down after the destructor body has reset it.
    Engine engine{EngineOptions{.headless = true}};
};
} // namespace

TEST_F(MinimapPicturesTest, EachPictureIsCentredOnItsTracksMinimapCentreAndShowsItsRoad)
{
    for (const char* file : {"Harbour.json", "Canyon.json", "Ridge.json"})
    {
        Result<TrackData> data = TrackData::Load(file);
        ASSERT_TRUE(data) << data.Error();
        // The zero point the race uses: the built track's "MinimapCenter".
        Scene& scene = SceneManager::CreateScene(std::string("Minimap") + file);
        Log::SetConsoleEnabled(false); // the regions' behaviours come with a race, not here
        TrackBuilder::Build(scene, data.Value());
        Log::SetConsoleEnabled(true);
        GameObject* centre = SceneManager::FindWithTag("MinimapCenter");
        ASSERT_NE(centre, nullptr) << file;
        const Vector2 zero(centre->GetTransform().Position().x, centre->GetTransform().Position().z);

        const TrackSpline spline(data.Value().Points, data.Value().SampleSpacing);
        for (int variant = 0; variant < static_cast<int>(data.Value().Variants.size()); ++variant)
        {
            std::shared_ptr<Sprite> picture = MinimapPicture::Make(data.Value(), variant);
            ASSERT_NE(picture, nullptr) << file << " " << variant;
            EXPECT_EQ(picture->pivot, Vector2(0.5f, 0.5f));
            EXPECT_EQ(picture->pixelsPerUnit, MinimapPicture::PixelsPerMetre);
            // Opaque over every point of the centre line, clear in the corners.
            for (const TrackSample& s : spline.Samples())
                EXPECT_GT(PixelAt(*picture, zero, s.Position.x, s.Position.z).a, 200)
                    << file << " at " << s.Distance;
            const auto& texture = static_cast<const Texture2D&>(*picture->texture);
            EXPECT_EQ(texture.GetPixel(0, 0).a, 0) << file;
            EXPECT_EQ(texture.GetPixel(texture.Width() - 1, texture.Height() - 1).a, 0) << file;
            // The start line shows as black or white squares on the lighter road.
            const TrackSample& start = spline.Samples()[spline.IndexAt(
                data.Value().Variants[static_cast<size_t>(variant)].Start * spline.Length())];
            // The layout's start is a fraction of the spline's length: 0.25 on a length of 1000
            // picks the sample at 250. Either square's colour will do, but it must match exactly.
            const Color32 line = PixelAt(*picture, zero, start.Position.x, start.Position.z);
            EXPECT_TRUE(line == Color32(255, 255, 255, 255) || line == Color32(20, 20, 20, 255))
                << file << " " << variant;
            // And an arrow just past it shows the way the layout is driven: dark ahead, road behind.
            const TrackData::Variant& layout = data.Value().Variants[static_cast<size_t>(variant)];
            // A reversed layout is driven against the spline's forward direction, so the offset
            // changes sign: the arrow is then looked for at -3.5 times forward and the plain road
            // at +3.5.
            const Vector3 ahead = start.Forward * (layout.Reverse ? -3.5f : 3.5f);
            const Color32 arrow =
                PixelAt(*picture, zero, start.Position.x + ahead.x, start.Position.z + ahead.z);
            const Color32 behind =
                PixelAt(*picture, zero, start.Position.x - ahead.x, start.Position.z - ahead.z);
            EXPECT_LT(arrow.r, 60) << file << " " << variant;
            EXPECT_GT(behind.r, 200) << file << " " << variant;
        }
        // The variant count itself is the first index out of range and must give no picture.
        EXPECT_EQ(MinimapPicture::Make(data.Value(), static_cast<int>(data.Value().Variants.size())),
                  nullptr);
        // The centre is looked up by tag alone, with no scene given, so this track has to go
        // before the next one is built.
        SceneManager::UnloadScene(scene);
    }
}

TEST_F(MinimapPicturesTest, OnePicturePerMinimapNumberAndNoneForAnUnknownTrack)
{
    std::vector<Race> races = BuiltInRaces();
    ASSERT_FALSE(races.empty());
    Race nowhere;
    nowhere.Map = "Track_Nowhere";
    // The loop below tells the unknown race by this number alone, so no built-in race may use it.
    nowhere.Minimap = 42;
    races.push_back(nowhere);
    std::shared_ptr<RaceMinimaps::Catalogue> catalogue = RaceMinimaps::Make(races);
    for (const Race& race : races)
    {
        if (race.Minimap == 42)
            EXPECT_EQ(catalogue->Get(race.Minimap), nullptr);
        else
            EXPECT_NE(catalogue->Get(race.Minimap), nullptr) << race.Name;
    }
    // Two layouts of one track start in different places, so their pictures differ.
    const auto& harbour0 = static_cast<const Texture2D&>(*catalogue->Get(0)->texture);
    // The comparison only means something while minimap numbers 0 and 1 are two layouts of the
    // same track.
    const auto& harbour1 = static_cast<const Texture2D&>(*catalogue->Get(1)->texture);
    EXPECT_NE(harbour0.Pixels(), harbour1.Pixels());

    // The game's catalogue is made once per engine and shared.
    EXPECT_EQ(RaceMinimaps::ForGame(), RaceMinimaps::ForGame());
    EXPECT_NE(RaceMinimaps::ForGame()->Get(races.front().Minimap), nullptr);
}
