/*
 * Exercises object pooling against a live scene: single pools of game objects and of components, a
 * group keyed by template, and two scene-object helpers. A template wraps a factory that makes an
 * object in the fixture's scene, which a pool calls when Get finds nothing idle or Preinstantiate
 * fills it up. Idle objects are parked inactive under a shared limbus transform, so the tests
 * follow parents, active flags and counts to tell where an object is. Destruction completes during
 * a frame, so a Ref is tested for emptiness after engine.RunFrames.
 */
#include "CoreSceneFixture.h"

#include "game/core/architecture/ObjectPool.h"
#include "game/core/architecture/ObjectPoolGroup.h"
#include "game/core/common/SceneObjectExtensions.h"
#include "runtime/core/Log.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Core::Architecture;
using Hollowpine::Core::Common::KeyNotFoundError;
using Runtime::GameObject;
using Runtime::Ref;

namespace
{
class Spark : public Runtime::Component
{
};

// Asks its pool how many are idle whenever it is switched on or off.
class CountingSpark : public Runtime::Component
{
public:
    // With no pool set it records -1, so switching on or off outside a pool's lifetime still
    // works.
    void OnEnable() override { Seen.push_back(Pool ? Pool->Count() : -1); }
    void OnDisable() override { Seen.push_back(Pool ? Pool->Count() : -1); }
    // Set by the test, cleared before the pool goes (the scene outlives it).
    inline static ObjectPool<CountingSpark>* Pool = nullptr;
    std::vector<int> Seen;
};

class ObjectPoolTest : public CoreSceneTest
{
protected:
    // The factory counts its calls in made, which lets a test tell a reused object from a new one.
    // made is declared later, but the lambda reads it only when called, after the fixture is
    // built.
    ObjectTemplateRef<GameObject> sparkTemplate =
        MakeObjectTemplate<GameObject>("Spark",
                                       [this]() -> GameObject&
                                       {
                                           ++made;
                                           return scene.CreateGameObject("Spark");
                                       });
    int made = 0;
};

// Turns a throw into its message so that a test can compare the text; "no error" stands for a call
// that returned normally.
std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "no error";
}
} // namespace

TEST_F(ObjectPoolTest, KeepsAtMostMaxSizeIdleObjectsUnderTheLimbus)
{
    ObjectPool<GameObject> pool(2, sparkTemplate);
    ASSERT_NE(pool.Limbus(), nullptr);
    EXPECT_EQ(pool.Limbus()->GetGameObject().Name(), "__ObjectPoolLimbus__");
    EXPECT_EQ(ObjectPool<GameObject>(1, sparkTemplate).Limbus(), pool.Limbus()); // found by name

    std::vector<Ref<GameObject>> handed;
    for (int i = 0; i < 3; ++i)
        handed.emplace_back(&pool.Get());
    EXPECT_EQ(made, 3);
    // A null Put is ignored: it adds nothing to the count checked below.
    pool.Put(nullptr);
    for (const Ref<GameObject>& object : handed)
        pool.Put(object.Get());
    // Three objects come back to a pool of size 2: the first two are kept and the third is
    // dropped.
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_FALSE(handed[0]->ActiveSelf());
    EXPECT_EQ(handed[1]->GetTransform().Parent(), pool.Limbus());
    // The dropped object is still referenced until the frame has run; only then does its Ref turn
    // empty.
    engine.RunFrames(1);
    EXPECT_FALSE(handed[2]) << "the third was destroyed";

    // Most recently returned first, activated; then new ones.
    EXPECT_EQ(&pool.Get(), handed[1].Get());
    EXPECT_TRUE(handed[1]->ActiveSelf());
    EXPECT_EQ(&pool.Get(), handed[0].Get());
    // Both idle objects are out again, so this Get has to call the factory, taking made from 3 to
    // 4.
    pool.Get();
    EXPECT_EQ(made, 4);
}

TEST_F(ObjectPoolTest, PreinstantiateFillsThePoolAndDestroyEmptiesIt)
{
    ObjectPool<GameObject> pool(3, sparkTemplate);
    pool.Preinstantiate();
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(made, 3);
    // One of the three idle objects is taken out, so Destroy finds two to remove and must leave
    // this one alone.
    Ref<GameObject> out(&pool.Get());
    pool.Destroy();
    EXPECT_EQ(pool.Count(), 0);
    engine.RunFrames(1);
    EXPECT_TRUE(out) << "objects handed out are not touched";
    // Get does not move an object out of the limbus: its user places it.
    ASSERT_EQ(pool.Limbus()->ChildCount(), 1u);
    EXPECT_EQ(&pool.Limbus()->GetChild(0).GetGameObject(), out.Get());
}

TEST_F(ObjectPoolTest, ComponentPoolsParkTheComponentsObjects)
{
    auto tpl = MakeObjectTemplate<Spark>("SparkComponent",
                                         [this]() -> Spark&
                                         { return scene.CreateGameObject("Spark").AddComponent<Spark>(); });
    ObjectPool<Spark> pool(1, tpl);
    Spark& spark = pool.Get();
    pool.Put(&spark);
    EXPECT_FALSE(spark.GetGameObject().ActiveSelf());
    // Getting the same component back shows that the pool stores it although it is its game object
    // that gets switched off.
    EXPECT_EQ(&pool.Get(), &spark);
    EXPECT_EQ(ErrorOf(
                  []
                  {
                      int value = 0;
                      ObjectPoolUtils::GetGameObject(value);
                  }),
              "Invalid generic type int. Only Component and GameObject types are allowed.");
}

TEST_F(ObjectPoolTest, APooledObjectMayCallItsPoolWhenSwitchedOnOrOff)
{
    auto tpl = MakeObjectTemplate<CountingSpark>(
        "CountingSpark",
        [this]() -> CountingSpark& { return scene.CreateGameObject("Spark").AddComponent<CountingSpark>(); });
    ObjectPool<CountingSpark> pool(2, tpl);
    // From here the component calls Count from inside the pool's own Get and Put, so the pool must
    // be in a usable state whenever it switches an object on or off.
    CountingSpark::Pool = &pool;
    CountingSpark& spark = pool.Get();
    pool.Put(&spark);
    EXPECT_EQ(&pool.Get(), &spark);
    // The size limits idle objects, not objects in use: with spark handed out, two more are still
    // made and Count reaches 2.
    pool.Preinstantiate();
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_FALSE(spark.Seen.empty());
    CountingSpark::Pool = nullptr;
}

TEST_F(ObjectPoolTest, GroupKeepsOnePoolPerTemplateAndChecksWhatComesBack)
{
    ObjectPoolGroup<GameObject> group;
    group.Create(2, sparkTemplate);
    // A template is the key of its pool, so a second Create for it is refused even though the size
    // argument differs.
    EXPECT_EQ(ErrorOf([&] { group.Create(sparkTemplate); }),
              "Pool group already holds a pool for template: Spark");
    auto other = MakeObjectTemplate<GameObject>(
        "Confetti", [this]() -> GameObject& { return scene.CreateGameObject("Confetti"); });
    // Pool answers an unknown template with null, whereas Get and Preinstantiate throw.
    EXPECT_EQ(group.Pool(other), nullptr);
    EXPECT_THROW(group.Get(other), KeyNotFoundError);
    EXPECT_THROW(group.Preinstantiate(other), KeyNotFoundError);

    GameObject& spark = group.Get(sparkTemplate);
    EXPECT_EQ(group.InUse(), 1);
    // An object that did not come from the group is refused by Put, and the message names it and
    // its type.
    GameObject& stranger = scene.CreateGameObject("Stranger");
    EXPECT_EQ(ErrorOf([&] { group.Put(&stranger); }),
              "Object is not managed by pool group. Object: Stranger (" + TypeName<GameObject>() + ")");
    group.Put(&spark);
    EXPECT_EQ(group.InUse(), 0);
    EXPECT_EQ(group.Pool(sparkTemplate)->Count(), 1);

    // Returned after its pool was destroyed: the object goes, with a warning.
    Ref<GameObject> late(&group.Get(sparkTemplate));
    group.Destroy(sparkTemplate);
    EXPECT_EQ(group.Count(), 0);
    Runtime::ScopedLogCapture capture;
    group.Put(late.Get());
    EXPECT_TRUE(capture.Contains(Runtime::LogLevel::Warning,
                                 "Some objects were Put into pool after Destroy. Object: Spark ("));
    EXPECT_EQ(group.InUse(), 0);
    engine.RunFrames(1);
    EXPECT_FALSE(late);
}

TEST_F(ObjectPoolTest, SetLayerWithChildrenReachesInactiveDescendants)
{
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& child = scene.CreateGameObject("Child");
    GameObject& grandchild = scene.CreateGameObject("Grandchild");
    child.GetTransform().SetParent(&root.GetTransform());
    grandchild.GetTransform().SetParent(&child.GetTransform());
    child.SetActive(false);

    // Without the children flag only root changes; child keeps layer 0.
    Hollowpine::Core::Common::SceneObjectExtensions::SetLayer(root, 8, false);
    EXPECT_EQ(child.Layer(), 0);
    Hollowpine::Core::Common::SceneObjectExtensions::SetLayer(root, 9, true);
    EXPECT_EQ(root.Layer(), 9);
    EXPECT_EQ(grandchild.Layer(), 9);
    // Root has no Spark yet, so the first fetch adds one and the second must return that same
    // component.
    Spark& fetched = Hollowpine::Core::Common::SceneObjectExtensions::FetchComponent<Spark>(root);
    EXPECT_EQ(&Hollowpine::Core::Common::SceneObjectExtensions::FetchComponent<Spark>(root), &fetched);
}
