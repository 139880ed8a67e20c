/*
 * Tests the check that decides from recorded frames whether a run really drove its course in the
 * time claimed, and the loading of the courses it needs. A synthetic square track gives a clean
 * three-lap drive; each case then forges a fresh copy of its frames, its claimed time or both, and
 * names the reason expected from the check. An empty reason means the run passes. The last test
 * loads the real game content and makes sure that each race has gates and that the speed bound
 * follows from the car table.
 */
#include "server/service/GhostRunCheck.h"
#include "content/tracks/TrackGates.h"
#include "content/tracks/TrackSpline.h"
#include "server/content/RaceCourses.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Montaro::Server::RaceCourses;
namespace GhostRunCheck = Montaro::Server::GhostRunCheck;
using Runtime::Vector3;

// A rounded square of 200 m sides, 12 m wide, with three intermediates: long enough that a run at
// 40 m/s takes 20 s a lap and a 0.25 s frame covers 10 m.
TrackData SquareTrack()
{
    TrackData track;
    for (const auto& [x, z] : std::vector<std::pair<float, float>>{
             {0, 0}, {100, 0}, {200, 0}, {200, 100}, {200, 200}, {100, 200}, {0, 200}, {0, 100}})
        track.Points.push_back({x, 0.0f, z, 12.0f, 0.0f});
    TrackData::Variant variant;
    // Positions as fractions of a lap: with about 800 m around, the checkpoints lie near 200, 400
    // and 600 m.
    variant.Checkpoints = {0.25f, 0.5f, 0.75f};
    track.Variants.push_back(variant);
    return track;
}

struct Course
{
    // The order of these members matters: the spline is built from the track's points and the
    // gates from the spline, and members are initialised in the order they are declared. Gates[0]
    // is the start line, so Gates[n] is checkpoint n.
    TrackData Track = SquareTrack();
    TrackSpline Spline{Track.Points, 1.0f};
    std::vector<TrackGate> Gates = TrackGates::Of(Spline, Track.Variants[0]);

    // Where the centre line is `distance` metres from the start line, between its samples.
    Vector3 At(float distance) const
    {
        const float step = Spline.Length() / static_cast<float>(Spline.Samples().size());
        // Brings any distance into one lap, negative ones too: on a lap of 800 m, -8 has
        // floor(-0.01) = -1 and becomes 792, the grid place behind the line.
        const float wrapped = distance - std::floor(distance / Spline.Length()) * Spline.Length();
        const size_t i = static_cast<size_t>(wrapped / step) % Spline.Samples().size();
        // The last sample is followed by the first, which closes the loop.
        const size_t j = (i + 1) % Spline.Samples().size();
        const float u = wrapped / step - std::floor(wrapped / step);
        return Vector3::Lerp(Spline.Samples()[i].Position, Spline.Samples()[j].Position, u) +
               Vector3(0, 0.6f, 0);
    }
};

// What the recorder keeps of a car driving the centre line at a steady speed: from its grid place
// 8 m behind the line, every 0.25 s, until a second after its last lap.
std::vector<GhostMovementFrame> Drive(const Course& course, int laps, float speed)
{
    std::vector<GhostMovementFrame> frames;
    // Adding the speed as metres gives one more second of driving after the last lap.
    const float end = static_cast<float>(laps) * course.Spline.Length() + speed;
    // Time and distance advance together, so d = t * speed - 8 for each frame; a case below relies
    // on this. At 40 m/s the first two frames lie at -8 m and 2 m, so the line is crossed between
    // them, at 0.2 s.
    for (float t = 0.0f, d = -8.0f; d <= end; t += 0.25f, d += speed * 0.25f)
        frames.push_back({t, course.At(d), {}});
    return frames;
}

float RaceTime(const Course& course, int laps, float speed)
{
    // Counted from line to line; the 8 m from the grid are not part of it.
    return static_cast<float>(laps) * course.Spline.Length() / speed;
}

// Index of the frame closest to a place, by looking at all of them; on equal distances the earlier
// frame wins. The list must not be empty if the result is used as an index.
size_t FrameNear(const std::vector<GhostMovementFrame>& frames, Vector3 place)
{
    size_t best = 0;
    for (size_t i = 0; i < frames.size(); ++i)
        if (Vector3::Distance(frames[i].Position, place) < Vector3::Distance(frames[best].Position, place))
            best = i;
    return best;
}
} // namespace

TEST(GhostRunCheck, RunsThatDriveTheCoursePassAndForgeriesSayWhy)
{
    const Course course;
    // The drive goes at half the allowed speed, which leaves room for small detours that must not
    // be taken for jumps.
    constexpr float Speed = 40.0f, Bound = 80.0f;
    const float laps3 = RaceTime(course, 3, Speed);
    struct Case
    {
        const char* Name;
        std::function<void(std::vector<GhostMovementFrame>&, float&)> Forge;
        const char* Reason; // "" = passes
    };
    const std::vector<Case> cases = {
        {"a clean run", [](auto&, float&) {}, ""},
        {"a run claiming a faster time", [](auto&, float& time) { time -= 2.0f; }, "frames show a race of"},
        {"a run of fewer laps than it claims",
         [&](auto& frames, float&)
         {
             // The last lap cut off: the car parks on the line's far side after two laps.
             const float twoLaps = 2.0f * course.Spline.Length();
             // f.Time * Speed - 8 is the distance Drive used for this frame, so the first two laps
             // stay as they were and the car then stands 20 m past the line. The claimed time is
             // still that of three laps.
             for (auto& f : frames)
                 f.Position = course.At(std::min(f.Time * Speed - 8.0f, twoLaps + 20.0f));
         },
         "frames show a race of"},
        {"a shortcut around the second checkpoint, off the road",
         [&](auto& frames, float&)
         {
             // The car bends 40 m off the road and back, smoothly, past the gate's end.
             const Vector3 gate = course.Gates[2].Position;
             // Up crossed with the driving direction points level across the road.
             const Vector3 aside = Vector3::Cross(Vector3::Up(), course.Gates[2].Forward).Normalized();
             for (auto& f : frames)
             {
                 // The shift is 40 m at the gate, 20 m at 30 m from it and 0 at 60 m. It changes
                 // by at most about 6.7 m over a frame of 10 m, so the car covers some 12 m in
                 // 0.25 s, or 48 m/s. That stays below the bound of 80, and the missed gate is
                 // what gets reported. The time limit of 40 s leaves the third lap untouched.
                 const float away = Vector3::Distance(f.Position, gate);
                 if (away < 60.0f && f.Time < 40.0f)
                     f.Position = f.Position + aside * (40.0f * (1.0f - away / 60.0f));
             }
         },
         "misses checkpoint 2 of 3 on lap 1"},
        {"a teleport along the road",
         [](auto& frames, float&)
         {
             // 30 frames (300 m) left out, the clock kept running on: a 300 m jump in a quarter second.
             for (size_t i = 40; i + 30 < frames.size(); ++i)
                 frames[i].Position = frames[i + 30].Position;
         },
         "the car jumps"},
        {"a run faster than any car",
         [](auto& frames, float& time)
         {
             for (auto& f : frames)
                 f.Time /= 2.5f; // 100 m/s
             // The claim shrinks along with the frames so that the two still agree, and the speed
             // alone is wrong.
             time /= 2.5f;
         },
         "faster than any car can"},
        {"a put back onto the last checkpoint, then on again",
         [&](auto& frames, float& time)
         {
             // 20 m past checkpoint 1 the car is put back on it (1 m up) and drives on from there.
             const float putBack = course.Spline.Length() * 0.25f;
             std::vector<GhostMovementFrame> out;
             float t = 0.0f, lastD = 0.0f;
             for (float d = -8.0f; d < putBack + 20.0f; d += Speed * 0.25f, t += 0.25f)
             {
                 out.push_back({t, course.At(d), {}});
                 lastD = d;
             }
             // t runs on from the first loop, so the put back takes one ordinary frame of 0.25 s.
             // d starts at exactly putBack, which makes the comparison below true for the first
             // frame only.
             for (float d = putBack; d <= 3.0f * course.Spline.Length() + Speed;
                  d += Speed * 0.25f, t += 0.25f)
                 out.push_back({t, course.At(d) + (d == putBack ? Vector3(0, 1, 0) : Vector3()), {}});
             frames = out;
             // On a lap of 800 m the last frame before the put back is at 212 m, so 12 m are
             // driven twice: 12 / 40 + 0.25 = 0.55 s more.
             time += (lastD - putBack) / Speed + 0.25f; // the road driven twice and the moment put back
         },
         ""},
        {"a jump back to where no checkpoint is",
         [&](auto& frames, float&)
         {
             const size_t i = FrameNear(frames, course.At(course.Spline.Length() * 0.3f));
             // One frame goes back from 30% to 10% of the lap, about 160 m. Unlike the case
             // before, it does not land on a checkpoint, so it counts as a jump.
             frames[i].Position = course.At(course.Spline.Length() * 0.1f);
         },
         "the car jumps"},
        {"a car that never reaches the line",
         [](auto& frames, float&)
         {
             // The car stays on its grid place 8 m behind the line while the clock runs.
             for (auto& f : frames)
                 f.Position = frames[0].Position;
         },
         "never crosses the start line"},
        {"a lap without its last checkpoint",
         [&](auto& frames, float& time)
         {
             // One lap only, then back to the line off the road past checkpoint 3.
             frames = Drive(course, 1, Speed);
             // Claiming one lap for a one-lap drive keeps the time plausible, which leaves the
             // missed checkpoint as the fault.
             time = RaceTime(course, 1, Speed);
             const Vector3 gate = course.Gates[3].Position;
             const Vector3 aside = Vector3::Cross(Vector3::Up(), course.Gates[3].Forward).Normalized();
             for (auto& f : frames)
             {
                 const float away = Vector3::Distance(f.Position, gate);
                 if (away < 60.0f)
                     f.Position = f.Position + aside * (40.0f * (1.0f - away / 60.0f));
             }
         },
         "misses checkpoint 3 of 3"},
        {"frames going back in time",
         [](auto& frames, float&) { std::swap(frames[10].Time, frames[11].Time); }, "go back in time"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each case starts from its own clean drive, so one forgery cannot leak into the next.
        std::vector<GhostMovementFrame> frames = Drive(course, 3, Speed);
        float time = laps3;
        c.Forge(frames, time);
        const std::string reason = GhostRunCheck::Check(frames, course.Gates, Bound, time);
        // A passing run must give exactly the empty string. For a refusal it is enough that the
        // text contains the expected part, as the full message may carry measured values.
        if (std::string(c.Reason).empty())
            EXPECT_EQ(reason, "");
        else
            EXPECT_NE(reason.find(c.Reason), std::string::npos) << reason;
    }
}

// With no gates, or with a single frame and so no movement, nothing can be proved about a run. The
// check must then give a reason instead of passing it.
TEST(GhostRunCheck, ATrackWithoutGatesOrARunWithoutFramesIsRefused)
{
    const Course course;
    const auto frames = Drive(course, 1, 40.0f);
    EXPECT_NE(GhostRunCheck::Check(frames, {}, 80.0f, 20.0f), "");
    EXPECT_NE(GhostRunCheck::Check(std::span(frames).first(1), course.Gates, 80.0f, 20.0f), "");
}

TEST(RaceCourses, EveryRaceOfTheGameHasItsGatesAndTheCarsTheirBound)
{
    const auto content = TestSupport::SourceDir() / "content";
    const auto races = Montaro::Server::TrackCatalog::FromFolder(content / "SpreadsheetsData");
    const auto courses = RaceCourses::Load(races, content / "tracks", content / "SpreadsheetsData");
    EXPECT_EQ(courses.Size(), races.Size());
    // Two gates are the least a race may have: the start line and one checkpoint.
    for (const auto& [id, variant] : races.Tracks())
        EXPECT_GE(courses.GatesOf(id).size(), 2u) << id;
    // An id that is not in the catalog gives an empty list and no exception; the check refuses a
    // run without gates.
    EXPECT_TRUE(courses.GatesOf(999).empty());
    // Car 2: 185 km/h with thrust 14, nitro 9: 51.4 m/s x 23 / 14, and the margin.
    EXPECT_NEAR(courses.MaxSpeed(), 185.0f / 3.6f * 23.0f / 14.0f * RaceCourses::SpeedMargin, 0.01f);
    // The first table lacks both acceleration columns. The second has them, but with an
    // acceleration of 0, by which the formula above would divide.
    EXPECT_THROW(RaceCourses::MaxSpeedFromCarParams("ID,MaxSpeed\n1,100"), std::runtime_error);
    EXPECT_THROW(RaceCourses::MaxSpeedFromCarParams("ID,Acceleration,MaxSpeed,NitroAcceleration\n1,0,100,5"),
                 std::runtime_error);

    // A race whose map or variant cannot be found must stop the loading, not leave a race without
    // gates. This catalog names a map that does not exist; the next one asks for variant 9 of its
    // map.
    Montaro::Server::TrackCatalog unknown =
        Montaro::Server::TrackCatalog::FromText("ID,Map,MapVariant\n1,Track_Nowhere,0");
    EXPECT_THROW(RaceCourses::Load(unknown, content / "tracks", content / "SpreadsheetsData"),
                 std::runtime_error);
    Montaro::Server::TrackCatalog noLayout =
        Montaro::Server::TrackCatalog::FromText("ID,Map,MapVariant\n1,Track_Harbour,9");
    EXPECT_THROW(RaceCourses::Load(noLayout, content / "tracks", content / "SpreadsheetsData"),
                 std::runtime_error);
}
