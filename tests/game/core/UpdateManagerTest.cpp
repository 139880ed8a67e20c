/*
 * Checks the central update list and the two singleton helpers. Tickers enter the list while
 * active and write their name when the manager calls them, so the journal shows both the order and
 * the membership of a pass. The fixture creates the manager before any ticker. The singleton test
 * follows one instance from creation on demand through destruction to replacement.
 */
#include "CoreSceneFixture.h"

#include "game/core/architecture/Singleton.h"
#include "game/core/architecture/SingletonComponent.h"
#include "game/core/common/ManagedComponent.h"
#include "game/core/common/UpdateManager.h"
#include "runtime/core/GameObject.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Core::Common;
using Hollowpine::Core::Architecture::Singleton;
using Hollowpine::Core::Architecture::SingletonComponent;

namespace
{
using Journal = std::vector<std::string>;

class Ticker : public ManagedComponent
{
public:
    explicit Ticker(Journal& journal, bool managed = true) : _journal(journal)
    {
        // Set in the constructor, so the choice is already made when the component is first
        // enabled.
        CallManagedUpdate = managed;
    }
    void ManagedUpdate() override
    {
        _journal.push_back(Name());
        if (Spawn)
        {
            // Spawn is moved out and cleared before the call, so it runs in one pass only. A
            // moved-from std::function has an unspecified value, hence the explicit null.
            std::function<void()> spawn = std::move(Spawn);
            Spawn = nullptr;
            spawn();
        }
    }
    void ManagedFixedUpdate() override { _journal.push_back(Name() + ".Fixed"); }
    std::function<void()> Spawn;

private:
    Journal& _journal;
};

// Used by one test only, so its first Instance read in this process finds no instance.
class LazySingleton : public SingletonComponent<LazySingleton>
{
};

struct Settings : Singleton<Settings>
{
    int Value = 0;
};

class UpdateManagerTest : public CoreSceneTest
{
protected:
    UpdateManagerTest() { scene.CreateGameObject("UpdateManager").AddComponent<UpdateManager>(); }

    Ticker& MakeTicker(const std::string& name, bool managed = true)
    {
        return scene.CreateGameObject(name).AddComponent<Ticker>(journal, managed);
    }

    Journal journal;
};
} // namespace

TEST_F(UpdateManagerTest, CallsInRegistrationOrderIncludingItemsAddedDuringThePass)
{
    MakeTicker("a");
    Ticker& b = MakeTicker("b");
    MakeTicker("c");
    MakeTicker("unmanaged", false);
    b.Spawn = [this] { MakeTicker("d"); };
    ASSERT_TRUE(UpdateManager::IsCreated());
    // The unmanaged ticker is not in the list, so four tickers give a count of 3.
    EXPECT_EQ(UpdateManager::Instance()->Count(), 3u);

    engine.RunFrames(1);
    // d is registered while b is being called, and the same pass still reaches it at the end.
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "d"}));

    // Inactive objects leave the list; the rest keep their order.
    journal.clear();
    b.GetGameObject().SetActive(false);
    engine.RunFrames(1); // 2/60 s: the first 0.02 s physics step falls in this frame
    EXPECT_EQ(journal, (Journal{"a.Fixed", "c.Fixed", "d.Fixed", "a", "c", "d"}));
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(UpdateManager::Instance()->Count(), 4u);
}

TEST_F(UpdateManagerTest, DestroyedComponentsLeaveTheList)
{
    Ticker& a = MakeTicker("a");
    MakeTicker("b");
    Runtime::Destroy(a.GetGameObject());
    engine.RunFrames(2);
    EXPECT_EQ(UpdateManager::Instance()->Count(), 1u);
    EXPECT_EQ(journal.back(), "b");
}

TEST_F(UpdateManagerTest, SingletonComponentIsCreatedOnDemandAndNotAfterItsEnd)
{
    // IsCreated only looks; asking does not create the instance, unlike Instance on the next line.
    EXPECT_FALSE(LazySingleton::IsCreated());
    LazySingleton* created = LazySingleton::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "LazySingleton");
    EXPECT_EQ(LazySingleton::Instance(), created);

    // A second copy is neither registered nor destroyed.
    LazySingleton& copy = scene.CreateGameObject("Copy").AddComponent<LazySingleton>();
    EXPECT_EQ(LazySingleton::Instance(), created);
    // The copy is still alive at this point, but it was never registered, so it does not step in
    // for the destroyed instance.
    Runtime::Destroy(created->GetGameObject());
    engine.RunFrames(1);
    EXPECT_EQ(LazySingleton::Instance(), nullptr) << "not resurrected once its instance has gone";
    EXPECT_TRUE(copy.GetGameObject().ActiveSelf());

    // A new instance starting up registers itself again.
    LazySingleton& fresh = scene.CreateGameObject("Fresh").AddComponent<LazySingleton>();
    EXPECT_EQ(LazySingleton::Instance(), &fresh);

    // Reached through the base and through Settings, the instance is the same: the value set here
    // is read back below.
    Settings& settings = Singleton<Settings>::Instance();
    settings.Value = 3;
    EXPECT_TRUE(Settings::IsCreated());
    EXPECT_EQ(Settings::Instance().Value, 3);
}
