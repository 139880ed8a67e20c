/*
 * Checks menu rules on small inputs: which item and position a choice leads to, which
 * customization tabs a skin allows, how graphics levels are labelled and what title a window gets
 * in the header. The first three call static functions on plain values and need no engine. Only
 * the header test starts one, headless, because its windows are components and must sit on game
 * objects in a scene.
 */
#include "game/core/ui/IWindowHeaderTitle.h"
#include "game/core/ui/WindowView.h"
#include "game/menus/CarCustomization.h"
#include "game/menus/MenuHeaderPresenter.h"
#include "game/menus/OptionsWindowPresenter.h"
#include "game/models/application/CarSkin.h"
#include "game/models/application/ItemOnPosition.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

using Montaro::Models::Application::CarSkin;
using Montaro::Models::Application::ItemOnPosition;

// Choosing the current decal again walks its positions and wraps; a new decal keeps the position.
TEST(CarCustomizationTest, ChoosingAnItemTakesItOrMovesItToTheNextPosition)
{
    struct Case
    {
        int id, position, chosen, positions, wantID, wantPosition;
    };
    const Case cases[] = {
        {1, 0, 2, 3, 2, 0},                     // another item: taken, position kept
        {1, 2, 3, 3, 3, 2}, {1, 0, 1, 3, 1, 1}, // the same item: next position
        {1, 2, 1, 3, 1, 0},                     // the last position wraps to 0
        {1, 0, 1, 1, 1, 0},                     // a single position stays
        {1, 0, 1, 0, 1, 0},                     // a skin without positions stays at 0
    };
    for (const Case& c : cases)
    {
        ItemOnPosition item(c.id, c.position);
        // ChooseItem changes the item in place, so each row builds a fresh one. In {1, 2, 1, 3}
        // the chosen 1 equals the ID, the next position would be 3, which is the count, and so it
        // wraps to 0.
        CarCustomization::ChooseItem(item, c.chosen, c.positions);
        EXPECT_EQ(item.ID(), c.wantID) << c.id << " " << c.position << " -> " << c.chosen;
        EXPECT_EQ(item.Position(), c.wantPosition) << c.id << " " << c.position << " -> " << c.chosen;
    }
}

TEST(CarCustomizationTest, BodyIsAlwaysUsableTheOtherTabsFollowTheSkin)
{
    CarSkin skin;
    EXPECT_EQ(CarCustomization::UsableTabs(skin),
              (std::array<bool, 6>{true, false, false, false, false, false}));
    skin.UseColor1 = true;
    skin.UseDecals = true;
    // UseColor1 turns on index 2 and UseDecals index 4; the unset flags leave the tabs between
    // them off.
    EXPECT_EQ(CarCustomization::UsableTabs(skin),
              (std::array<bool, 6>{true, false, true, false, true, false}));
}

TEST(OptionsWindowTest, QualityLevelsBecomeGraphicsOptions)
{
    const std::array<std::string_view, 3> levels{"Low", "Medium", "High"};
    EXPECT_EQ(OptionsWindowPresenter::GraphicsOptionNames(levels),
              (std::vector<std::string>{"Low graphics", "Medium graphics", "High graphics"}));
}

namespace
{
// Its own title wins over the object name: by the name rule "CustomRaceWindow" would become
// "CUSTOMRACE", without the space.
class TitledWindow : public Hollowpine::Core::UI::WindowView, public IWindowHeaderTitle
{
public:
    std::string WindowHeaderTitle() const override { return "Custom race"; }
};
} // namespace

TEST(MenuHeaderTest, TheTitleIsTheWindowNameWithoutWindowOrItsOwnTitleInCapitals)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Header");
    auto& options = scene.CreateGameObject("OptionsWindow").AddComponent<Hollowpine::Core::UI::WindowView>();
    auto& odd = scene.CreateGameObject("WindowAboutWindows").AddComponent<Hollowpine::Core::UI::WindowView>();
    auto& titled = scene.CreateGameObject("CustomRaceWindow").AddComponent<TitledWindow>();
    EXPECT_EQ(MenuHeaderPresenter::TitleOf(options), "OPTIONS");
    // Both occurrences of "Window" are removed, not just a suffix, which leaves "Abouts".
    EXPECT_EQ(MenuHeaderPresenter::TitleOf(odd), "ABOUTS");
    EXPECT_EQ(MenuHeaderPresenter::TitleOf(titled), "CUSTOM RACE");
}
