// The race scene's player car wears the garage's selected car: its model, decal and roof item.

#include "app/RaceSelection.h"
#include "content/scenes/RaceScene.h"
#include "game/core/common/Builder.h"
#include "game/models/application/GarageData.h"
#include "game/vehicle/graphics/CarDecalSetter.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "game/vehicle/graphics/CarObjectView.h"
#include "game/vehicle/graphics/CarRoofDecorationSetter.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/input/InputSystem.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace
{

// Loads the real race scene on a headless engine, with saved data redirected to a temporary
// directory so that one test's garage doesn't reach the next. A test saves its garage first, if it
// needs one, and then calls RaceCarView.
class RaceCarLookTest : public ::testing::Test
{
protected:
    RaceCarLookTest()
    {
        Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Runtime::Paths::SetPersistentDataPath(data.Path());
        Runtime::PlayerPrefs::UseDefaultFile(data.Path() / "prefs.json");
        engine.AddSystem<Runtime::InputSystem>();
        engine.AddSystem<Runtime::PhysicsSystem>();
        RegisterRaceScenes();
    }
    // The path overrides are static and would outlast the fixture. The destructor body runs before
    // the members are destroyed, so they are reset while the temporary directory object still
    // exists.
    ~RaceCarLookTest() override { Runtime::Paths::ResetOverrides(); }

    // The player car's view once race 1 is assembled.
    CarObjectView& RaceCarView()
    {
        RaceOptions options;
        options.RaceId = 1;
        EXPECT_TRUE(RaceSelection::Select(options));
        EXPECT_TRUE(Runtime::SceneManager::LoadScene(RaceSceneName));
        Hollowpine::Core::Common::Builder* builder = nullptr;
        // Waits for the builder to finish, for at most 600 frames or 10 simulated seconds. The
        // builder is looked up again after each step, because the scene may not hold one yet when
        // the loop starts.
        for (int frame = 0; frame < 600 && !(builder && builder->Initialized()); ++frame)
        {
            engine.Step();
            builder = Runtime::SceneManager::FindObjectOfType<Hollowpine::Core::Common::Builder>();
        }
        Runtime::GameObject* car = Runtime::SceneManager::FindWithTag("Player");
        CarGraphicsModule* graphics = car ? car->GetComponent<CarGraphicsModule>() : nullptr;
        CarObjectView* view = graphics && graphics->GraphicsParent
                                  ? graphics->GraphicsParent->GetGameObject().GetComponent<CarObjectView>()
                                  : nullptr;
        // The function returns a reference, so it can't use an ASSERT macro, which needs a void
        // function. Throwing ends the test before a null view is dereferenced.
        if (!view)
            throw std::runtime_error("the race car has no car view");
        return *view;
    }

    // Declared before the engine so that it is destroyed after it: the directory object stays
    // alive while the engine shuts down.
    TestSupport::TempDir data;
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
};

TEST_F(RaceCarLookTest, TheGaragesSelectedCarWithItsDecalAndRoofItem)
{
    // The second car of the garage is selected: Vandal (car 2) in skin 1, the model of template 5,
    // flames on the doors and the light bar.
    Montaro::Models::Application::GarageData::FromJson(
        R"({"Cars":[{"Name":"Comet","CarID":1,"Graphics":{"SkinID":0,"Color0":1,"Color1":2,"Color2":0}},
                    {"Name":"Vandal","CarID":2,"Graphics":{"SkinID":1,"Color0":5,"Color1":0,"Color2":4,
                     "Decal":{"ID":3,"Position":0},"RoofItem":{"ID":3,"Position":0}}}],
            "SelectedSlot":1})")
        ->Save();
    // The garage has to be on disk before this call, since the car is dressed while the scene is
    // being assembled. SelectedSlot counts from zero, so 1 picks the second entry.
    CarObjectView& view = RaceCarView();
    ASSERT_NE(view.Car(), nullptr);
    EXPECT_EQ(view.Car()->Name(), "CarModel5");
    const auto* decals = view.Car()->GetComponent<CarDecalSetter>();
    // The decal's Position 0 selects variant 0, and each spawner of that variant must have
    // produced a sprite.
    for (const auto& spot : decals->DecalPositionVariants()[0]->Spawners())
        EXPECT_NE(spot->SpriteRenderer(), nullptr);
    const auto* roof = view.Car()->GetComponent<CarRoofDecorationSetter>();
    Runtime::GameObject* item = roof->RoofDecorationPositionVariants()[0]->Spawners()[0]->DecorationParent();
    ASSERT_NE(item, nullptr);
    // The roof item is the first child under the spawner's decoration parent.
    EXPECT_EQ(item->GetTransform().GetChild(0).GetGameObject().Name(), "LightBar");
}

TEST_F(RaceCarLookTest, WithoutAGarageTheDefaultGaragesSelectedCar)
{
    // Nothing was saved in this test's own data directory, so the selection falls back to the
    // default garage.
    CarObjectView& view = RaceCarView();
    ASSERT_NE(view.Car(), nullptr);
    EXPECT_EQ(view.Car()->Name(), "CarModel0") << "car 1 in its default skin";
}

} // namespace
