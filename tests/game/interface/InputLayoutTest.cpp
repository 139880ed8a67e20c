/*
 * Checks that the chosen input layout is kept in the preferences, wraps around, survives bad
 * stored values and decides which layout object is active. The first tests use the stored choice
 * alone; the last puts a presenter and its view on top of it. Every test gets its own preferences
 * file in a temporary folder, so no choice leaks from one to the next.
 */
#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/interface/InputLayoutsPresenter.h"
#include "game/interface/UserInputLayout.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class InputLayoutTest : public ::testing::Test
{
protected:
    InputLayoutTest() { Runtime::PlayerPrefs::UseDefaultFile(folder.Path() / "prefs.json"); }
    // The folder is still there at this point, since members are destroyed after this body; the
    // default store is moved off the test's file first.
    ~InputLayoutTest() override { Runtime::PlayerPrefs::UseDefaultFile(folder.Path() / "unused.json"); }

    TestSupport::TempDir folder;
};
} // namespace

TEST_F(InputLayoutTest, CyclingStoresTheChoiceUnderItsKeyAndWrapsAround)
{
    UserInputLayout layout(2);
    EXPECT_EQ(layout.GetCurrent(), 0);
    std::vector<int> raised;
    layout.OnLayoutChanged.Subscribe([&](int index) { raised.push_back(index); });
    layout.CycleLayout();
    EXPECT_EQ(layout.GetCurrent(), 1);
    // Saved, not only kept in memory: a fresh store over the same file reads it.
    Runtime::PlayerPrefs reread(folder.Path() / "prefs.json");
    // The key is spelled out here, so renaming it in the code fails this test instead of silently
    // losing players' choices. The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(reread.GetInt("INPUT_LAYOUT", -1), 1);
    layout.CycleLayout();
    EXPECT_EQ(layout.GetCurrent(), 0);
    EXPECT_EQ(raised, (std::vector<int>{1, 0}));
    // The next race starts with the stored choice.
    layout.CycleLayout();
    EXPECT_EQ(UserInputLayout(2).GetCurrent(), 1);
}

TEST_F(InputLayoutTest, OneLayoutStaysAtTheFirstAndAStoredIndexOutOfRangeFallsBack)
{
    UserInputLayout one(1);
    one.CycleLayout();
    EXPECT_EQ(one.GetCurrent(), 0);
    // Two layouts allow only 0 and 1, so 5 lies above the range and -3, below, lies under it.
    Runtime::PlayerPrefs::Default().SetInt(UserInputLayout::_saveKey, 5);
    EXPECT_EQ(UserInputLayout(2).GetCurrent(), 0);
    Runtime::PlayerPrefs::Default().SetInt(UserInputLayout::_saveKey, -3);
    EXPECT_EQ(UserInputLayout(2).GetCurrent(), 0);
}

TEST_F(InputLayoutTest, ThePresenterShowsTheStoredLayoutAndFollowsACycle)
{
    // Must be stored before the layout object is made further down, because the choice is read
    // when that object is constructed.
    Runtime::PlayerPrefs::Default().SetInt(UserInputLayout::_saveKey, 1);
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::GameObject& go = Runtime::CreateGameObject("InputLayouts");
    Runtime::GameObject& a = Runtime::CreateGameObject("A");
    Runtime::GameObject& b = Runtime::CreateGameObject("B");
    a.GetTransform().SetParent(&go.GetTransform(), false);
    b.GetTransform().SetParent(&go.GetTransform(), false);
    go.AddComponent<InputLayoutsView>().SetLayouts({&a, &b});
    InputLayoutsPresenter& presenter = go.AddComponent<InputLayoutsPresenter>();
    IOCContainer container;
    container.Set(std::make_shared<UserInputLayout>(2));
    // The presenter gets its layout object from the container, so injection has to come before
    // initialisation.
    Hollowpine::Core::Architecture::DI::Inject(presenter, container);
    presenter.DoInitialize();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_TRUE(b.ActiveSelf());
    // From index 1 of two layouts the cycle wraps to 0, so the first object comes back on.
    presenter.CycleLayout();
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
}
