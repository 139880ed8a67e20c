/*
 * Tests the name and avatar display of a driver, first alone and then on a ghost car. The fixture
 * builds the display from its template and gives the avatar presenter its design data before a
 * profile is set. The presenter then follows changes of the current profile until another one, or
 * none, replaces it. The ghost test goes through GhostManager and checks that the display fades as
 * the player's car comes near.
 */
#include "AvatarTestData.h"

#include "content/templates/GhostCarTemplate.h"
#include "content/templates/GhostProfileDisplayTemplate.h"
#include "game/ghosts/GhostManager.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/models/application/UserProfile.h"
#include "game/race/DriverData.h"
#include "game/vehicle/graphics/CarGhostGraphicsModule.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/render/Shader.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::Application;

namespace
{
// Only name and number differ between profiles; the other avatar values are fixed.
std::shared_ptr<UserProfile> Profile(const std::string& name, int number)
{
    auto profile = std::make_shared<UserProfile>();
    profile->SetUsername(name);
    profile->Avatar = std::make_shared<UserAvatar>(number, 0, 0, 1, 0);
    return profile;
}

// An empty component, there because GhostManager takes one as its first argument.
class Holder : public Runtime::Component
{
};
} // namespace

class ProfileDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        presenter = display.GetComponent<UserProfilePresenter>();
        view = display.GetComponent<UserProfileView>();
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(view, nullptr);
        view->GetAvatarPresenter()->SetGameDesignDatabase(AvatarTestDatabase());
    }

    const std::string& Name() const { return view->Nickname()->GetText(); }
    // The parent of the nickname text, which is the part switched on once a profile is set. The
    // display object itself is not what the tests check.
    Runtime::GameObject& Content() const
    {
        return view->Nickname()->GetTransform().Parent()->GetGameObject();
    }

    // The order of these members matters: initialisers run from top to bottom, the scene is
    // created once the engine exists, and the display's template needs both the scene and the car.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Profile");
    Runtime::GameObject& car = scene.CreateGameObject("Car");
    Runtime::GameObject& display = GhostProfileDisplayTemplate(scene, car.GetTransform());
    UserProfilePresenter* presenter = nullptr;
    UserProfileView* view = nullptr;
};

TEST_F(ProfileDisplayTest, ShowsTheProfileAndFollowsItsNameUntilAnotherIsSet)
{
    EXPECT_FALSE(Content().ActiveSelf()); // nothing shown before a profile
    auto ann = Profile("Ann", 7);
    presenter->SetUserProfile(ann);
    EXPECT_TRUE(Content().ActiveSelf());
    EXPECT_EQ(Name(), "Ann");
    // Compares pointers: the presenter hands on the profile's own avatar object, not a copy.
    EXPECT_EQ(view->GetAvatarPresenter()->Data(), ann->Avatar);
    ann->SetUsername("Annie");
    EXPECT_EQ(Name(), "Annie");

    auto bob = Profile("Bob", 12);
    presenter->SetUserProfile(bob);
    EXPECT_EQ(Name(), "Bob");
    EXPECT_EQ(view->GetAvatarPresenter()->Data(), bob->Avatar);
    ann->SetUsername("Ann again");
    // Ann's profile changes after Bob's has replaced it. Had the presenter kept listening to her,
    // the name would now read "Ann again".
    ann->Avatar->SetNumber(99);
    EXPECT_EQ(Name(), "Bob");

    // None: the old profile is let go and its avatar cleared.
    presenter->SetUserProfile(nullptr);
    EXPECT_EQ(view->GetAvatarPresenter()->Data(), nullptr);
    bob->SetUsername("Robert");
    // Removing the profile clears the avatar but leaves the last name in the text, so "Bob" still
    // there, and not "Robert", shows that the presenter no longer listens.
    EXPECT_EQ(Name(), "Bob");
}

TEST(GhostProfileTest, TheGhostShowsItsDriverAndFadesTheDisplayNearThePlayer)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 1.0 / 60.0}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Race");
    Runtime::SceneManager::SetActiveScene(scene);
    Holder& holder = scene.CreateGameObject("Ghosts").AddComponent<Holder>();
    GhostManager manager(
        holder,
        [](Runtime::Vector3 position, Runtime::Quaternion rotation, const CarData*) -> Runtime::GameObject&
        {
            // The graphics module is added only if the template did not bring one, so the car does
            // not end up with two.
            Runtime::GameObject& car = GhostCarTemplate(position, rotation);
            if (!car.GetComponent<CarGhostGraphicsModule>())
                car.AddComponent<CarGhostGraphicsModule>();
            return car;
        });
    DriverData driver;
    driver.User = Profile("Ann", 7);
    GhostRecordFileData data;
    // A single frame at the origin is enough for a ghost. It also makes the player's x coordinate
    // below equal to the distance.
    data.Frames.push_back({0.0f, {0.0f, 0.0f, 0.0f}, {}});
    Runtime::GameObject* ghost = manager.CreateGhost(driver, data);
    ASSERT_NE(ghost, nullptr);

    auto* presenter = ghost->GetComponentInChildren<UserProfilePresenter>(true);
    ASSERT_NE(presenter, nullptr);
    // The ghost shows the very profile object from the driver data, so later changes to it can
    // reach the display.
    EXPECT_EQ(presenter->GetUserProfile(), driver.User);
    auto* view = presenter->GetGameObject().GetComponent<UserProfileView>();
    EXPECT_EQ(view->Nickname()->GetText(), "Ann");

    // Fully shown from 15 m, faded between 7.5 m and 15 m, gone nearer; the names drawn follow.
    auto* group = ghost->GetComponentInChildren<Runtime::UI::CanvasGroup>(true);
    auto* canvas = presenter->GetGameObject().GetComponent<Runtime::UI::Canvas>();
    ASSERT_NE(group, nullptr);
    // Between the limits the alpha is (distance - 7.5) / 7.5, so 11.25 m gives 3.75 / 7.5 = 0.5.
    // At 7.5 m it is exactly 0, and 2 m shows that it does not go below that.
    const std::pair<float, float> cases[] = {{30.0f, 1.0f}, {11.25f, 0.5f}, {7.5f, 0.0f}, {2.0f, 0.0f}};
    for (const auto& [distance, alpha] : cases)
    {
        // The player's position reaches the display through a global shader value, so it has to be
        // set before the step that works out the fade.
        Runtime::Shader::SetGlobalVector("_MONTARO_PlayerCarPosition", {distance, 0.0f, 0.0f, 0.0f});
        engine.Step();
        EXPECT_NEAR(group->Alpha(), alpha, 1e-4f) << distance;
        // The text takes over the group's alpha when the canvas rebuilds its graphics, so this
        // comes before AppliedAlpha is read.
        canvas->RebuildGraphics();
        EXPECT_NEAR(view->Nickname()->AppliedAlpha(), alpha, 1e-4f) << distance;
    }
    // Shader globals are static and would otherwise still hold this position in later tests.
    Runtime::Shader::ClearGlobals();
}
