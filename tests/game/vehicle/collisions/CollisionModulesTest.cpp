// The collision chain on a bare car: detector, car module, speed limit, sparks and camera shake.

#include "content/templates/CollisionSparksTemplate.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/race/camera/CameraShake.h"
#include "game/vehicle/ISpeedometer.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/collisions/CameraShakeOnCollisionModule.h"
#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/collisions/CollisionDetector.h"
#include "game/vehicle/collisions/SparksOnCollisionModule.h"
#include "game/vehicle/collisions/SpeedLimitOnCollisionModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/math/AnimationCurve.h"
#include "runtime/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Runtime::Collision;
using Runtime::GameObject;
using Runtime::Vector3;

// The car's speed, as the test sets it.
class FixedSpeedometer : public BaseModule, public ISpeedometer
{
public:
    float CurrentSpeed() const override { return Speed; }
    float MaxSpeed() const override { return 50.0f; }
    // In metres per second; Enter converts from km/h.
    float Speed = 0.0f;
};

// Hits are made by hand and given to the detector, which filters them by tag and passes them to
// the car module, to which the limit, the sparks and the camera shake listen. No physics system
// runs, so a contact lasts from the Enter call to the Exit call, and frames only move the timers
// on.
class CollisionModulesTest : public ::testing::Test
{
protected:
    CollisionModulesTest()
    {
        car = &scene.CreateGameObject("Car");
        modules = &car->AddComponent<ModulesController>();
        speedometer = &car->AddComponent<FixedSpeedometer>();
        collisions = &car->AddComponent<CarCollisionModule>();
        limit = &car->AddComponent<SpeedLimitOnCollisionModule>();
        sparks = &car->AddComponent<SparksOnCollisionModule>();
        shake = &car->AddComponent<CameraShakeOnCollisionModule>();
        colliderObject = &scene.CreateGameObject("Collider");
        colliderObject->GetTransform().SetParent(&car->GetTransform(), false);
        // Off the car's origin, so the sparks' side is judged from the collider's own place.
        colliderObject->GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        detector = &colliderObject->AddComponent<CollisionDetector>(std::vector<std::string>{"Obstacle"});
        // All the wiring has to stand before Initialize below, where the modules begin to listen
        // to each other.
        collisions->SetDetector(*detector);
        collisions->SetColliderTransform(colliderObject->GetTransform());
        // 10 000 is the impulse at which the sparks reach their full rate.
        sparks->SetUp(CollisionSparksTemplate(), 10000.0f);
        shake->SetUp(20000.0f, 2.0f, Runtime::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        modules->Initialize(nullptr);

        wall = &Obstacle("Wall", "Obstacle");
        // Its tag is not on the detector's list, so it serves as the collider that must be
        // ignored.
        kerb = &Obstacle("Kerb", "Untagged");
    }

    Runtime::Collider& Obstacle(const char* name, const char* tag)
    {
        GameObject& go = scene.CreateGameObject(name);
        go.SetTag(tag);
        return go.AddComponent<Runtime::BoxCollider>(Vector3(1.0f, 1.0f, 1.0f));
    }

    // The first contact is filled in even when contacts is 0, so the test without contact points
    // shows that the count is respected and not the contents.
    static Collision Hit(Runtime::Collider& other, float impulse, Vector3 point = {1.0f, 0.5f, 0.0f},
                         int contacts = 1)
    {
        Collision collision;
        collision.collider = &other;
        collision.gameObject = &other.GetGameObject();
        collision.impulse = Vector3(impulse, 0.0f, 0.0f);
        collision.contactCount = contacts;
        collision.contacts[0].point = point;
        return collision;
    }

    // As the physics reports it: after the step, when the wall has all but stopped the car, with
    // the closing speed the two met at.
    void Enter(Runtime::Collider& other, float speedKmh, float impulse = 1000.0f)
    {
        // Leaves the speedometer at 1 km/h. A limit taken from it would come out at 0.8 instead of
        // 40 for a 50 km/h hit, so the tests tell the two speeds apart.
        speedometer->Speed = 1.0f / 3.6f;
        Collision hit = Hit(other, impulse);
        // Converts to metres per second: 50 km/h is 13.89. It points against x, so the modules
        // have to use its size and not its sign.
        hit.relativeVelocity = Vector3(-speedKmh / 3.6f, 0.0f, 0.0f);
        detector->OnCollisionEnter(hit);
    }
    // Ending a contact depends on the collider alone; the impulse is of no account.
    void Exit(Runtime::Collider& other) { detector->OnCollisionExit(Hit(other, 0.0f)); }
    // Adds a half before cutting to a whole number, since 0.6 / 0.02 may come out just below 30
    // and would lose a frame.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds / (1.0 / 50.0) + 0.5)); }

    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 50.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("CollisionTest");
    GameObject* car = nullptr;
    GameObject* colliderObject = nullptr;
    ModulesController* modules = nullptr;
    FixedSpeedometer* speedometer = nullptr;
    CarCollisionModule* collisions = nullptr;
    SpeedLimitOnCollisionModule* limit = nullptr;
    SparksOnCollisionModule* sparks = nullptr;
    CameraShakeOnCollisionModule* shake = nullptr;
    CollisionDetector* detector = nullptr;
    Runtime::Collider* wall = nullptr;
    Runtime::Collider* kerb = nullptr;
};

TEST_F(CollisionModulesTest, OnlyTaggedCollidersCountAndEachContactEndsOnce)
{
    int entered = 0, collided = 0, exited = 0;
    // The scoped subscriptions end with the test, before the counters they refer to are gone.
    auto a = collisions->OnCollisionEntered.SubscribeScoped([&](const Collision&) { ++entered; });
    auto b = collisions->OnCollided.SubscribeScoped([&](const Collision&) { ++collided; });
    auto c = collisions->OnCollisionExited.SubscribeScoped([&](const Collision&) { ++exited; });

    Enter(*kerb, 50.0f);
    EXPECT_EQ(entered + collided, 0) << "an untagged collider is ignored by the whole chain";
    EXPECT_FALSE(collisions->InCollision());

    Enter(*wall, 50.0f);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(collided, 1);
    EXPECT_TRUE(collisions->InCollision());
    Exit(*kerb);
    EXPECT_EQ(exited, 0) << "an exit of a collider never entered is ignored";
    Exit(*wall);
    EXPECT_EQ(exited, 1);
    EXPECT_FALSE(collisions->InCollision());
    Exit(*wall);
    EXPECT_EQ(exited, 1);

    // A collider bearing two of the tags is listed twice and needs two exits.
    detector->SetTags({"Obstacle", "Obstacle"});
    // One physical hit now raises the event once per matching tag: 1 from before plus 2 makes 3.
    Enter(*wall, 50.0f);
    EXPECT_EQ(entered, 3);
    Exit(*wall);
    // One of the two entries is still listed, so the car counts as in contact.
    EXPECT_TRUE(collisions->InCollision());
    Exit(*wall);
    EXPECT_FALSE(collisions->InCollision());
}

TEST_F(CollisionModulesTest, SpeedLimitFollowsTheImpactSpeed)
{
    struct Case
    {
        // Speeds and limits are both in km/h here.
        float speedKmh;
        float expectedLimit;
        bool expectedActive;
    };
    // 80 % of the impact speed every time; only hits within MinSpeed..MaxSpeed (0..100) switch it on.
    for (const Case c : {Case{50.0f, 40.0f, true}, Case{100.0f, 80.0f, true}, Case{120.0f, 96.0f, false},
                         Case{0.0f, 0.0f, true}})
    {
        SCOPED_TRACE(c.speedKmh);
        // Cleared before each hit, so that the flag afterwards shows what this hit did.
        limit->UseSpeedLimit = false;
        Enter(*wall, c.speedKmh);
        // The limit is stored even when it is not switched on: 120 gives 96 with the flag still
        // off.
        EXPECT_NEAR(limit->SpeedLimit, c.expectedLimit, 1e-3f);
        EXPECT_EQ(limit->UseSpeedLimit, c.expectedActive);
        Exit(*wall);
        // Longer than the 1 s after-time, so no timer from this case runs into the next.
        RunSeconds(1.5);
    }

    limit->UseSpeedLimit = true;
    Enter(*wall, 120.0f);
    EXPECT_TRUE(limit->UseSpeedLimit) << "a fast hit leaves an active limit on";
    EXPECT_NEAR(limit->SpeedLimit, 96.0f, 1e-3f);
}

TEST_F(CollisionModulesTest, SpeedLimitOutlastsTheContactByItsDurationAndANewHitKeepsItOn)
{
    Enter(*wall, 50.0f);
    // Three times the after-time: the limit would be off by now if its timer ran from the start of
    // the contact.
    RunSeconds(3.0);
    EXPECT_TRUE(limit->UseSpeedLimit) << "on for as long as the contact lasts";
    Exit(*wall);
    // The checks at 0.9 s and 1.1 s after the exit bracket the 1 s duration.
    RunSeconds(0.9);
    EXPECT_TRUE(limit->UseSpeedLimit);
    RunSeconds(0.2);
    EXPECT_FALSE(limit->UseSpeedLimit) << "off 1 s after the contact ended";

    Enter(*wall, 50.0f);
    Exit(*wall);
    RunSeconds(0.6);
    Enter(*wall, 60.0f); // during the after-time: the timer is cancelled
    // The timer from the first exit had 0.4 s left; if it were not cancelled, it would switch the
    // limit off within this second.
    RunSeconds(1.0);
    EXPECT_TRUE(limit->UseSpeedLimit) << "the second contact has not ended";
    // The newer hit sets the limit anew: 80 % of 60.
    EXPECT_NEAR(limit->SpeedLimit, 48.0f, 1e-3f);
    Exit(*wall);
    RunSeconds(1.1);
    EXPECT_FALSE(limit->UseSpeedLimit);

    Enter(*wall, 150.0f);
    Exit(*wall);
    RunSeconds(0.1);
    EXPECT_FALSE(limit->UseSpeedLimit) << "a fast hit starts no limit";
}

TEST_F(CollisionModulesTest, SparksComeFromAPoolOfTwentyScaledByTheImpulse)
{
    const auto* pool = sparks->Pool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), SparksOnCollisionModule::PoolSize) << "filled at start";

    struct Case
    {
        float impulse;
        float expectedRate;
    };
    // The rate is 30 times impulse / 10 000, capped at 30: 5 000 gives 15 and 25 000 gives no more
    // than 10 000 does. An impulse of 0 still takes an effect from the pool, with a rate of 0.
    for (const Case c :
         {Case{10000.0f, 30.0f}, Case{25000.0f, 30.0f}, Case{5000.0f, 15.0f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE(c.impulse);
        const int before = pool->Count();
        detector->OnCollisionEnter(Hit(*wall, c.impulse));
        ASSERT_EQ(pool->Count(), before - 1);
        // The search skips inactive objects, so the effects waiting in the pool do not count and
        // the one found is the burst just made.
        auto* burst = Runtime::SceneManager::FindObjectOfType<CollisionSparks>();
        ASSERT_NE(burst, nullptr);
        EXPECT_FLOAT_EQ(burst->Particles()->rateOverTime, c.expectedRate);
        EXPECT_TRUE(burst->Particles()->IsPlaying());
        Exit(*wall);
        RunSeconds(0.6);
        EXPECT_EQ(pool->Count(), before) << "back in the pool after 0.5 s";
    }

    // Contact point right of the collider (+x): the sparks fly along the collider's right axis,
    // placed relative to it (no visible body here, so at the contact itself).
    CollisionSparks* right = nullptr;
    {
        // The contact lies further along z than along x, which shows that the direction is the
        // collider's right axis and not the line towards the contact.
        detector->OnCollisionEnter(Hit(*wall, 10000.0f, {2.0f, 1.0f, 3.0f}));
        right = Runtime::SceneManager::FindObjectOfType<CollisionSparks>();
        ASSERT_NE(right, nullptr);
        EXPECT_LT((right->GetTransform().Position() - Vector3(2.0f, 1.0f, 3.0f)).Magnitude(), 1e-4f);
        EXPECT_LT((right->GetTransform().Up() - Vector3::Right()).Magnitude(), 1e-4f);
        Exit(*wall);
        // Lets the first effect go back, so that the search below can only find the new one.
        RunSeconds(0.6);
        detector->OnCollisionEnter(Hit(*wall, 10000.0f, {-2.0f, 1.0f, 3.0f}));
        CollisionSparks* left = Runtime::SceneManager::FindObjectOfType<CollisionSparks>();
        ASSERT_NE(left, nullptr);
        // Up plus right is zero when up is exactly minus right.
        EXPECT_LT((left->GetTransform().Up() + Vector3::Right()).Magnitude(), 1e-4f)
            << "left of it: minus right";
        Exit(*wall);
    }

    // Read afresh: the left-hand effect is still out, so the pool is not full here.
    const int before = pool->Count();
    detector->OnCollisionEnter(Hit(*wall, 10000.0f, {}, 0));
    EXPECT_EQ(pool->Count(), before) << "a collision without contact points bursts nothing";
    Exit(*wall);

    RunSeconds(0.6);
    EXPECT_EQ(pool->Count(), SparksOnCollisionModule::PoolSize) << "every effect is back after 0.5 s";

    // More hits than the pool holds: the extra effects are made new, and the pool keeps 20.
    for (int i = 0; i < 25; ++i)
    {
        // No frame runs between the hits, so none of the effects can return: 20 come from the pool
        // and 5 are created.
        detector->OnCollisionEnter(Hit(*wall, 10000.0f));
        Exit(*wall);
    }
    EXPECT_EQ(pool->Count(), 0);
    RunSeconds(0.6);
    // All 25 come back, but the pool takes only 20 and the other 5 are destroyed.
    EXPECT_EQ(pool->Count(), SparksOnCollisionModule::PoolSize);
    engine.RunFrames(1); // destroys run at frame end
    // True counts the inactive ones too; pooled effects would otherwise be missed.
    EXPECT_EQ(Runtime::SceneManager::FindObjectsOfType<CollisionSparks>(true).size(),
              static_cast<size_t>(SparksOnCollisionModule::PoolSize));
}

TEST_F(CollisionModulesTest, CameraShakeScalesWithTheImpulseThroughItsCurve)
{
    Enter(*wall, 50.0f, 1000.0f); // no shaker in the scene: nothing to do, nothing breaks
    Exit(*wall);

    // Added after the modules were initialised and still found, so the module cannot have settled
    // for the lookup it could make at its start.
    auto& shaker = scene.CreateGameObject("CameraShake").AddComponent<CameraShake>();
    struct Case
    {
        float impulse;
        float expectedAmount; // 0: no shake at all
    };
    // Linear curve, full strength at 20 000, times 2.
    for (const Case c : {Case{10000.0f, 1.0f}, Case{20000.0f, 2.0f}, Case{60000.0f, 2.0f}, Case{0.0f, 0.0f}})
    {
        SCOPED_TRACE(c.impulse);
        // A shake lasts 0.35 s, so 0.4 s clears it and the next shake found belongs to the new
        // hit.
        RunSeconds(0.4); // the last shake has run out
        ASSERT_EQ(shaker.CurrentShake(Runtime::Time::Seconds()), nullptr);
        Enter(*wall, 50.0f, c.impulse);
        Exit(*wall);
        const CameraShake::ShakeData* shake = shaker.CurrentShake(Runtime::Time::Seconds());
        // A strength of zero starts no shake at all, rather than one with amount 0.
        if (c.expectedAmount == 0.0f)
        {
            EXPECT_EQ(shake, nullptr);
            continue;
        }
        ASSERT_NE(shake, nullptr);
        EXPECT_NEAR(shake->StartAmount, c.expectedAmount, 1e-4f);
        EXPECT_FLOAT_EQ(shake->Duration, 0.35f);
        // The module's curve only turns impulse into strength; it is not handed on as the curve of
        // the shake itself.
        EXPECT_FALSE(shake->Curve.has_value());
    }
}

TEST_F(CollisionModulesTest, DeinitialisedModulesNoLongerReact)
{
    modules->Deinitialize();
    int collided = 0;
    // Subscribed after the shutdown, so a count of 0 means that the car module itself has stopped
    // passing hits on, not that a listener was dropped.
    auto s = collisions->OnCollided.SubscribeScoped([&](const Collision&) { ++collided; });
    // The pool outlives Deinitialize and can still be asked for its count.
    const int pooled = sparks->Pool()->Count();
    Enter(*wall, 50.0f);
    EXPECT_EQ(collided, 0);
    EXPECT_FALSE(limit->UseSpeedLimit);
    EXPECT_EQ(sparks->Pool()->Count(), pooled);
}
} // namespace
