// Track regions on a bare car: the detector, the factory, and each region kind with its behaviour.

#include "game/vehicle/CarSpeedModule.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/points/JumpActivity.h"
#include "game/vehicle/points/MeasureSpeedActivity.h"
#include "game/vehicle/points/TurnApexActivity.h"
#include "game/vehicle/regions/FillNitroRegion.h"
#include "game/vehicle/regions/FillNitroRegionBehaviour.h"
#include "game/vehicle/regions/JumpRegion.h"
#include "game/vehicle/regions/JumpRegionBehaviour.h"
#include "game/vehicle/regions/MeasureSpeedRegionBehaviour.h"
#include "game/vehicle/regions/MultiplySpeedRegion.h"
#include "game/vehicle/regions/MultiplySpeedRegionBehaviour.h"
#include "game/vehicle/regions/RegionBehaviourFactory.h"
#include "game/vehicle/regions/RegionDetector.h"
#include "game/vehicle/regions/RegionModule.h"
#include "game/vehicle/regions/SimpleActionMeasureSpeedRegion.h"
#include "game/vehicle/regions/TurnApexRegion.h"
#include "game/vehicle/regions/TurnApexRegionBehaviour.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace
{
using namespace Regions;
using Runtime::GameObject;
using Runtime::Vector3;

// Reports whatever a test writes into Speed, so a case can hit a limit such as 10.0 exactly
// without driving the car.
class FixedSpeedometer : public BaseModule, public ISpeedometer
{
public:
    float CurrentSpeed() const override { return Speed; }
    float MaxSpeed() const override { return 50.0f; }
    float Speed = 0.0f;
};

// A region kind nobody wrote a behaviour for.
class PlainRegion : public BaseRegion
{
};

// JumpRegion has no entry and MeasureSpeedRegion stands in for its derived kind, which the factory
// test relies on. The speed strip maps to the behaviour with a duration, not to the one its own
// name would lead to.
RegionBehaviourFactory::Table RaceTable()
{
    return RegionBehaviourFactory::Table{
        {typeid(MultiplySpeedRegion), typeid(MultiplySpeedRegionithDurationBehaviour)},
        {typeid(FillNitroRegion), typeid(FillNitroRegionBehaviour)},
        {typeid(TurnApexRegion), typeid(TurnApexRegionBehaviour)},
        {typeid(MeasureSpeedRegion), typeid(MeasureSpeedRegionBehaviour)},
    };
}

// Builds one car with the modules that regions act on and drives it by hand: Enter and Exit call
// the detector's trigger handlers directly, so nothing has to move or overlap. Only RunSeconds
// advances time, which makes the timer checks exact to a frame.
class RegionsTest : public ::testing::Test
{
protected:
    RegionsTest()
    {
        // The table is static and shared by all regions, so it is set before a test creates its
        // first one.
        RegionBehaviourFactory::Data = RaceTable();
        GameObject& car = scene.CreateGameObject("Car");
        modules = &car.AddComponent<ModulesController>();
        speedometer = &car.AddComponent<FixedSpeedometer>();
        speed = &car.AddComponent<CarSpeedModule>();
        // With a force of 10, a strip entry of 1 reads as an acceleration of 10, and the sums in
        // the tests stay easy to follow.
        speed->AccelerationForce = 10.0f;
        nitro = &car.AddComponent<CarNitroModule>();
        points = &car.AddComponent<DrivingPointsModule>();
        auto& regions = car.AddComponent<RegionModule>();
        detector = &car.AddComponent<RegionDetector>("Region");
        regions.SetRegionDetector(*detector);
        jumps = std::make_shared<JumpActivity>();
        apexes = std::make_shared<TurnApexActivity>();
        traps = std::make_shared<MeasureSpeedActivity>();
        points->ActivityControllers = {jumps, apexes, traps};
        // A value of 100 lies far above the 15.5 s or so that the longest test here simulates.
        points->SetComboDuration(100.0f);
        // Runs last, when the modules are on the car and the detector and activity controllers are
        // already in place.
        modules->Initialize(nullptr);
    }
    // Clears the static table so that it does not leak into later tests of the same program.
    ~RegionsTest() override { RegionBehaviourFactory::Data.reset(); }

    // A region of kind T with `colliders` trigger boxes tagged "Region".
    template <class T, class... Args> T& Region(int colliders, Args&&... args)
    {
        // The boxes sit on child objects, and the region has to find them. InitializeColliders
        // therefore comes last, after the children are attached and the region exists; Enter and
        // Exit then index the list it leaves in Colliders().
        GameObject& go = scene.CreateGameObject("Region");
        for (int i = 0; i < colliders; ++i)
        {
            GameObject& part = scene.CreateGameObject("Part");
            part.SetTag("Region");
            part.GetTransform().SetParent(&go.GetTransform(), false);
            part.AddComponent<Runtime::BoxCollider>(Vector3::One()).SetIsTrigger(true);
        }
        T& region = go.AddComponent<T>(std::forward<Args>(args)...);
        region.InitializeColliders();
        return region;
    }
    void Enter(BaseRegion& region, int collider = 0)
    {
        // The index must be below the collider count given to Region, as it is not checked here.
        detector->OnTriggerEnter(*region.Colliders()[collider]);
    }
    void Exit(BaseRegion& region, int collider = 0)
    {
        // Being a direct call, this also works for a region whose object is inactive, which the
        // test of vanishing strips needs.
        detector->OnTriggerExit(*region.Colliders()[collider]);
    }
    // Converts to frames of 1/50 s, so 2.9 s is 145 frames and 0.2 s is 10. Adding 0.5 rounds to
    // the nearest frame; without it a product just under a whole number would lose one.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 50.0 + 0.5)); }
    float Points() const { return points->Value(); }

    // Members are built in order of declaration, so the engine exists before the scene is created
    // and is destroyed after the members below it. The fixed frame time makes a run independent of
    // the real clock.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 50.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("RegionsTest");
    // These pointers own nothing; they refer to components of the car and are set in the
    // constructor.
    ModulesController* modules = nullptr;
    FixedSpeedometer* speedometer = nullptr;
    CarSpeedModule* speed = nullptr;
    CarNitroModule* nitro = nullptr;
    DrivingPointsModule* points = nullptr;
    RegionDetector* detector = nullptr;
    // Ownership is shared with the points module, which holds the same objects in
    // ActivityControllers.
    std::shared_ptr<JumpActivity> jumps;
    std::shared_ptr<TurnApexActivity> apexes;
    std::shared_ptr<MeasureSpeedActivity> traps;
};

// The detector keeps the set of touched colliders per region: the first one touched raises the
// enter event, and the last one left raises the exit event.
TEST_F(RegionsTest, ARegionOfSeveralCollidersIsEnteredOnceAndLeftOnce)
{
    auto& region = Region<MultiplySpeedRegion>(2, 1.0f);
    int entered = 0, exited = 0;
    auto a = detector->OnRegionEnter.SubscribeScoped([&](BaseRegion&) { ++entered; });
    auto b = detector->OnRegionExit.SubscribeScoped([&](BaseRegion&) { ++exited; });

    Enter(region, 0);
    Enter(region, 0); // the same collider again
    Enter(region, 1);
    EXPECT_EQ(entered, 1);
    // Three enter calls leave two colliders, because the repeated one is not counted again. Were
    // it counted, the region would need a third exit and would seem occupied for too long.
    EXPECT_EQ(detector->TouchedColliders(region), 2u);
    Exit(region, 0);
    EXPECT_EQ(exited, 0) << "still touching the second collider";
    Exit(region, 0);
    EXPECT_EQ(exited, 0) << "an exit of a collider not touched is ignored";
    Exit(region, 1);
    EXPECT_EQ(exited, 1);
    Enter(region, 1);
    EXPECT_EQ(entered, 2) << "entered again once left";

    // Colliders without the tag or without a region reference do not count.
    GameObject& untagged = scene.CreateGameObject("Untagged");
    auto& plain = untagged.AddComponent<Runtime::BoxCollider>(Vector3::One());
    detector->OnTriggerEnter(plain);
    GameObject& orphan = scene.CreateGameObject("Orphan");
    orphan.SetTag("Region");
    // This box has the right tag but belongs to no region, so the detector has to cope with
    // finding none.
    auto& loose = orphan.AddComponent<Runtime::BoxCollider>(Vector3::One());
    detector->OnTriggerEnter(loose);
    EXPECT_EQ(entered, 2);
}

// The choice goes from the type's own table entry to its direct base's entry and then to a
// behaviour named after the type. If all three fail, the region has no behaviour and Behaviour()
// is null.
TEST_F(RegionsTest, TheFactoryTakesTheTableThenTheDirectBaseThenTheName)
{
    // The table is set or cleared before the region is made, because the same kind can get a
    // different behaviour depending on it.
    auto check = [&](const char* what, bool withTable, auto makeRegion, auto isExpected)
    {
        SCOPED_TRACE(what);
        if (withTable)
            RegionBehaviourFactory::Data = RaceTable();
        else
            RegionBehaviourFactory::Data.reset();
        BaseRegion& region = makeRegion();
        EXPECT_TRUE(isExpected(region.Behaviour()));
    };
    // A dynamic_cast of null is null too, so a region without a behaviour fails these checks
    // instead of passing unnoticed.
    auto is = [](auto* typed) { return typed != nullptr; };
    check(
        "race table: the strip keeps its push", true,
        [&]() -> BaseRegion& { return Region<MultiplySpeedRegion>(1); },
        [&](const BaseRegionBehaviour* b)
        { return is(dynamic_cast<const MultiplySpeedRegionithDurationBehaviour*>(b)); });
    // The same kind as in the case before, but its name now leads to the plain behaviour, which
    // has no after-time.
    check(
        "no table: by name", false, [&]() -> BaseRegion& { return Region<MultiplySpeedRegion>(1); },
        [&](const BaseRegionBehaviour* b)
        { return is(dynamic_cast<const MultiplySpeedRegionBehaviour*>(b)); });
    // The kind has no entry of its own, so the one for MeasureSpeedRegion applies.
    check(
        "the direct base's entry", true,
        [&]() -> BaseRegion& { return Region<SimpleActionMeasureSpeedRegion>(1, 10.0f, 20.0f); },
        [&](const BaseRegionBehaviour* b)
        { return is(dynamic_cast<const MeasureSpeedRegionBehaviour*>(b)); });
    check(
        "not in the table: by name", true, [&]() -> BaseRegion& { return Region<JumpRegion>(1); },
        [&](const BaseRegionBehaviour* b) { return is(dynamic_cast<const JumpRegionBehaviour*>(b)); });
    // The search by name uses only the type's own name. MeasureSpeedRegionBehaviour exists, yet it
    // is not found through the base once the table is gone.
    check(
        "no table and no behaviour of that name", false,
        [&]() -> BaseRegion& { return Region<SimpleActionMeasureSpeedRegion>(1, 10.0f, 20.0f); },
        [](const BaseRegionBehaviour* b) { return b == nullptr; });

    // The capture starts before the region is made, so the message is caught whether the lookup
    // happens on creation or on the first call to Behaviour().
    Runtime::ScopedLogCapture log;
    auto& plain = Region<PlainRegion>(1);
    EXPECT_EQ(plain.Behaviour(), nullptr);
    EXPECT_TRUE(log.Contains("Missing region behaviour"));
    Enter(plain); // only its own reaction, which is none
    // The name is built from the qualified type name, so a behaviour must live in the same
    // namespace as its region to be found.
    EXPECT_EQ(RegionBehaviourFactory::BehaviourName(typeid(JumpRegion)), "Regions::JumpRegionBehaviour");
}

// With the race table a strip counts only by the sign of its factor, and its entry outlives the
// exit by 3 s.
TEST_F(RegionsTest, SpeedStripsAddOnePerStripAndLetGoThreeSecondsAfterTheExit)
{
    struct Case
    {
        float multiply;
        float expectedAcceleration;
    };
    // A factor of 0.5 or 3.0 becomes +1 and -2.0 becomes -1; times the force of 10 this gives 10
    // or -10.
    for (const Case c : {Case{0.5f, 10.0f}, Case{-2.0f, -10.0f}, Case{3.0f, 10.0f}})
    {
        SCOPED_TRACE(c.multiply);
        auto& strip = Region<MultiplySpeedRegion>(1, c.multiply);
        Enter(strip);
        EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), c.expectedAcceleration);
        Exit(strip);
        // The two checks bracket the limit: 145 frames after the exit is 2.9 s, and 155 frames is
        // 3.1 s.
        RunSeconds(2.9);
        EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), c.expectedAcceleration) << "kept 3 s after the exit";
        RunSeconds(0.2);
        EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f);
    }

    // Each strip holds an entry of its own, so two at once give (1 + 1) * 10 = 20, and leaving one
    // does not take away the other's.
    auto& first = Region<MultiplySpeedRegion>(1, 1.0f);
    auto& second = Region<MultiplySpeedRegion>(1, 1.0f);
    Enter(first);
    Enter(second);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 20.0f) << "overlapping strips add separate entries";
    Exit(first);
    Exit(second);
    RunSeconds(3.1);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f);

    // Back in before the timer ran out: the entry stays, and the first exit's timer removes it.
    Enter(first);
    Exit(first);
    // 2.0 s and 1.1 s put the check 3.1 s after the only exit. Entering again neither stops the
    // running timer nor adds a second entry that would survive it.
    RunSeconds(2.0);
    Enter(first);
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f) << "removed by the first timer although inside";

    // The plain behaviour (no table) takes Multiply as it is and lets go at once.
    RegionBehaviourFactory::Data.reset();
    // A new strip is made after the table is cleared, so it finds its behaviour by name. The
    // factor is not reduced to its sign here: 0.5 * 10 = 5.
    auto& plain = Region<MultiplySpeedRegion>(1, 0.5f);
    Enter(plain);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 5.0f);
    Exit(plain);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f);
}

// A strip that goes (hidden, or its scene unloading) while the car is on it must still let go.
TEST_F(RegionsTest, AStripThatGoesUnderTheCarStillLetsGo)
{
    auto& strip = Region<MultiplySpeedRegion>(1, 1.0f);
    Enter(strip);
    // The strip is off before the exit arrives, so the 3 s cannot depend on the strip still being
    // updated.
    strip.GetGameObject().SetActive(false);
    Exit(strip);
    RunSeconds(2.9);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 10.0f) << "the car itself keeps the 3 s";
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f);

    // Switched off during the after-time: the boost still ends on time.
    strip.GetGameObject().SetActive(true);
    Enter(strip);
    Exit(strip);
    RunSeconds(1.0);
    strip.GetGameObject().SetActive(false);
    // Two of the three seconds are left when the strip goes off. The long run shows that the push
    // really ends, since a lost timer would leave it at 10 for good.
    RunSeconds(10.0);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f) << "the timer is not lost with the strip";

    strip.GetGameObject().SetActive(true);
    Enter(strip);
    strip.GetGameObject().SetActive(false);
    // With the strip inactive and the speed module disabled, nothing is left to run a timer. The
    // exit must then remove the entry itself, so the value is checked without running a frame.
    speed->SetEnabled(false);
    Exit(strip);
    EXPECT_FLOAT_EQ(speed->CurrentAcceleration(), 0.0f) << "with both going, it ends at once";
}

// One entry has two effects: the car's nitro module raises its claim, and the bottle raises an
// event of its own for listeners in the scene.
TEST_F(RegionsTest, ABottleIsClaimedByTheNitroModuleAndTellsTheScene)
{
    auto& bottle = Region<FillNitroRegion>(1);
    int claimed = 0, told = 0;
    auto a = nitro->OnNitroClaimed.SubscribeScoped([&](float) { ++claimed; });
    auto b = bottle.OnEntered().SubscribeScoped([&] { ++told; });
    Enter(bottle);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(told, 1);

    // Colliders() still lists the boxes while they are disabled, which is what lets Activate find
    // them and switch them on again.
    bottle.Deactivate();
    for (const auto& collider : bottle.Colliders())
        EXPECT_FALSE(collider->Enabled());
    bottle.Activate();
    for (const auto& collider : bottle.Colliders())
        EXPECT_TRUE(collider->Enabled());
}

TEST_F(RegionsTest, ASpeedTrapScoresPassesFromItsMinimalSpeedAndFlashesFromTheRequiredOne)
{
    // The first argument is the lowest speed that scores and the second the speed that flashes.
    auto& trap = Region<SimpleActionMeasureSpeedRegion>(1, 10.0f, 30.0f);
    int flashes = 0;
    auto s = trap.OnRequiredSpeedDetected.SubscribeScoped([&] { ++flashes; });
    struct Case
    {
        float speed; // m/s
        bool expectScored;
        bool expectFlash;
    };
    // Both limits are inclusive: 9.9 does nothing, 10.0 scores without a flash, and 30.0 does
    // both.
    for (const Case c : {Case{9.9f, false, false}, Case{10.0f, true, false}, Case{30.0f, true, true},
                         Case{45.0f, true, true}})
    {
        SCOPED_TRACE(c.speed);
        int scored = 0;
        // The subscription ends with each pass of the loop, before its counter does. Flashes are
        // counted over all cases instead, so they are compared with the count before the entry.
        auto started =
            points->OnActivityStarted.SubscribeScoped([&](DrivingPointsActivity, float) { ++scored; });
        const int flashesBefore = flashes;
        // The speed has to be in place before Enter, as the pass is judged while the car is in the
        // trap.
        speedometer->Speed = c.speed;
        Enter(trap);
        Exit(trap);
        EXPECT_EQ(scored > 0, c.expectScored);
        EXPECT_EQ(flashes > flashesBefore, c.expectFlash);
    }
}

// Jump and turn-apex chains work alike; each case runs on both.
TEST_F(RegionsTest, ChainsAwardWhenTheirEndIsReachedWithinThePredecessorsActiveTime)
{
    // One counter serves both kinds, since only one kind is driven at a time and the count is
    // reset between the cases.
    int awards = 0;
    auto started = points->OnActivityStarted.SubscribeScoped(
        [&](DrivingPointsActivity activity, float)
        {
            if (activity == DrivingPointsActivity::Jump || activity == DrivingPointsActivity::TurnApex)
                ++awards;
        });
    struct Case
    {
        const char* what;
        double gap; // s between entering the first link and the end
        int expectedAwards;
    };
    // The tag carries only a type, so the same body can be run for JumpRegion and for
    // TurnApexRegion.
    auto run = [&](auto tag)
    {
        using Kind = typename decltype(tag)::type;
        for (const Case c : {Case{"in time", 1.5, 1}, Case{"late", 2.1, 0}})
        {
            SCOPED_TRACE(c.what);
            awards = 0;
            // The arguments are whether the link is the end, its predecessor, and the seconds it
            // stays active. The predecessor must be made first, because the next link takes its
            // address.
            auto& start = Region<Kind>(1, false, nullptr, 2.0f);
            auto& apex = Region<Kind>(1, false, &start, 2.0f);
            auto& end = Region<Kind>(1, true, &apex, 2.0f);
            Enter(start);
            Exit(start);
            RunSeconds(c.gap / 2.0);
            Enter(apex);
            Exit(apex);
            // Time counts from the predecessor, not from the start of the chain. The late case
            // waits 1.05 s and then 1.05 + 1.0 = 2.05 s, so the apex still activates in time but
            // has run out when the end is reached.
            RunSeconds(c.gap / 2.0 + (c.expectedAwards ? 0.0 : 1.0));
            Enter(end);
            Exit(end);
            EXPECT_EQ(awards, c.expectedAwards);
        }
        // A middle link entered after its predecessor ran out never activates: the end gives nothing.
        awards = 0;
        auto& start = Region<Kind>(1, false, nullptr, 1.0f);
        auto& apex = Region<Kind>(1, false, &start, 1.0f);
        auto& end = Region<Kind>(1, true, &apex, 1.0f);
        Enter(start);
        Exit(start);
        // 1.2 s is past the start's active time of 1 s. The end follows the apex at once, so only
        // the inactive apex can hold back the award.
        RunSeconds(1.2);
        Enter(apex);
        Exit(apex);
        EXPECT_FALSE(apex.IsActivated);
        Enter(end);
        EXPECT_EQ(awards, 0);

        // A lone end link awards on every entry.
        auto& lone = Region<Kind>(1, true, nullptr, 1.0f);
        // Without a predecessor there is no time limit to meet, and an award does not use the link
        // up.
        for (int i = 0; i < 3; ++i)
        {
            Enter(lone);
            Exit(lone);
        }
        EXPECT_EQ(awards, 3);

        // Entries do not cancel older timers: the first to run out clears the flag.
        auto& link = Region<Kind>(1, false, nullptr, 1.0f);
        // The entries come at 0 and 0.6 s and the check at 1.2 s. The first timer cleared the flag
        // at 1.0 s, though the second would have run until 1.6 s.
        Enter(link);
        Exit(link);
        RunSeconds(0.6);
        Enter(link);
        Exit(link);
        RunSeconds(0.6);
        EXPECT_FALSE(link.IsActivated) << "cleared 1 s after the first entry";
    };
    run(std::type_identity<JumpRegion>{});
    run(std::type_identity<TurnApexRegion>{});
}
} // namespace
