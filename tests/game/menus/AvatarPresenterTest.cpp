/*
 * Follows an avatar's data to the number plate that draws it. The plate comes from its template,
 * and the presenter looks up the avatar's IDs in a test database to find the picture, font and
 * colour for the view. After SetData, changes to the avatar must reach the badge until another
 * avatar, null or ClearData ends the link. Two smaller parts are tested alone: the component that
 * sizes text to its box, and the presenter base class's lifecycle without a view.
 */
#include "AvatarTestData.h"

#include "content/templates/NumberPlateTemplate.h"
#include "content/ui/AvatarBackgrounds.h"
#include "content/ui/AvatarFonts.h"
#include "game/menus/AvatarPresenter.h"
#include "game/menus/AvatarView.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/ui/Font.h"

#include <gtest/gtest.h>

using namespace Montaro::Models::Application;

TEST(AvatarNumberTest, TheNumberIsShownWithAtLeastTwoDigits)
{
    // Padding counts digits and not characters, so the minus sign of -5 comes on top of the two
    // digits; longer numbers are not cut.
    const std::pair<int, const char*> cases[] = {{7, "07"},  {0, "00"},    {42, "42"},
                                                 {99, "99"}, {100, "100"}, {-5, "-05"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(AvatarPresenter::FormatNumber(number), text) << number;
}

class AvatarPresenterTest : public ::testing::Test
{
protected:
    // The database must be in place before a test calls SetData, because the avatar holds only IDs
    // that are resolved through it.
    void SetUp() override
    {
        presenter = plate.GetComponent<AvatarPresenter>();
        view = plate.GetComponent<AvatarView>();
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(view, nullptr);
        presenter->SetGameDesignDatabase(AvatarTestDatabase());
    }

    const std::string& Number() const { return view->NumberText()->GetText(); }
    std::shared_ptr<Runtime::Sprite> Background() const { return view->BackgroundImage()->GetSprite(); }
    // Takes the catalog's own index, not the avatar's background ID. The records map one to the
    // other, so the tests pass the already mapped number.
    static std::shared_ptr<Runtime::Sprite> Picture(int assetID)
    {
        return AvatarBackgroundCatalog()->Get(assetID);
    }
    static std::string PresetFont(int assetID) { return (*AvatarFontPresetsAsset())[assetID]->_font; }

    // The order of these members matters: the engine comes before the scene, and the plate is
    // built in that scene.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Avatar");
    Runtime::GameObject& plate = NumberPlateTemplate(scene);
    AvatarPresenter* presenter = nullptr;
    AvatarView* view = nullptr;
};

TEST_F(AvatarPresenterTest, ShowsEveryPartOfTheAvatarThroughItsRecords)
{
    // The arguments are number, background, font, font colour and outline colour. The IDs differ
    // from the asset indices they lead to, so using an ID directly as an index would show the
    // wrong picture or font.
    presenter->SetData(std::make_shared<UserAvatar>(7, 2, 1, 2, 0));
    EXPECT_EQ(Number(), "07");
    EXPECT_EQ(Background(), Picture(7)); // background 2 -> picture 9 - 2
    const Runtime::UI::Text& text = *view->NumberText();
    EXPECT_EQ(text.GetColor(), Runtime::Color(0.9f, 0.1f, 0.1f, 1.0f));
    const auto* preset = (*AvatarFontPresetsAsset())[3]; // font 1 -> preset 4 - 1
    EXPECT_EQ(text.GetFont()->Name(), preset->_font);
    EXPECT_FLOAT_EQ(text.CharacterSpacing(), preset->_spacing);
    // The size fraction is of the number box's height.
    EXPECT_FLOAT_EQ(text.FontSize(), text.GetRect().height * preset->_fontSize);
}

TEST_F(AvatarPresenterTest, FollowsTheAvatarUntilClearedOrReplaced)
{
    // Every ID starts at 0 and is changed after SetData, so what is checked next can only come
    // from following the avatar.
    auto first = std::make_shared<UserAvatar>(1, 0, 0, 0, 0);
    presenter->SetData(first);
    first->SetNumber(23);
    first->SetBackgroundID(4);
    first->SetFontID(2);
    first->SetFontColorID(1);
    first->SetOutlineColorID(2); // followed by nothing: the badge has no outline
    EXPECT_EQ(Number(), "23");
    // Background 4 leads to picture 9 - 4 = 5, while font 2 happens to lead to preset 4 - 2 = 2.
    EXPECT_EQ(Background(), Picture(5));
    EXPECT_EQ(view->NumberText()->GetFont()->Name(), PresetFont(2));
    EXPECT_EQ(view->NumberText()->GetColor(), Runtime::Color(1.0f, 0.85f, 0.0f, 1.0f));
    EXPECT_FALSE(view->NumberText()->OutlineEnabled());

    auto second = std::make_shared<UserAvatar>(64, 9, 4, 0, 0);
    presenter->SetData(second);
    EXPECT_EQ(Number(), "64");
    // The first avatar is still alive and changing, but the badge now belongs to the second, whose
    // background 9 leads to picture 0.
    first->SetNumber(11);
    first->SetBackgroundID(1);
    EXPECT_EQ(Number(), "64");
    EXPECT_EQ(Background(), Picture(0));

    second->SetNumber(65);
    EXPECT_EQ(Number(), "65");
    // Clearing ends the link and leaves the badge as it was drawn: 65 and the white of colour 0
    // stay, although the avatar moves on.
    presenter->ClearData();
    EXPECT_EQ(presenter->Data(), nullptr);
    second->SetNumber(66);
    second->SetFontColorID(2);
    EXPECT_EQ(Number(), "65");
    EXPECT_EQ(view->NumberText()->GetColor(), Runtime::Color::White());

    // No avatar: only stops following.
    presenter->SetData(second);
    presenter->SetData(nullptr);
    second->SetNumber(67);
    // Setting the avatar again drew its current number, 66; the change to 67 came after the link
    // was cut by null.
    EXPECT_EQ(Number(), "66");
}

TEST_F(AvatarPresenterTest, UnknownRecordsKeepTheBadgeDrawable)
{
    // A known avatar is shown first, so that the failed lookups that follow have an earlier font
    // and colour to keep or replace: font 1 is preset 3.
    presenter->SetData(std::make_shared<UserAvatar>(5, 1, 1, 2, 0));
    presenter->SetData(std::make_shared<UserAvatar>(5, 42, 42, 42, 0));
    EXPECT_EQ(Number(), "05");
    EXPECT_EQ(Background(), AvatarBackgroundCatalog()->MissingObject()); // unknown background record
    // An unknown colour ID reads colour 0; an unknown font record leaves the font shown before.
    EXPECT_EQ(view->NumberText()->GetColor(), Runtime::Color::White());
    EXPECT_EQ(view->NumberText()->GetFont()->Name(), PresetFont(3));
}

TEST(AvatarTextSizeSetterTest, FontSizeFollowsTheBoxHeight)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Size");
    Runtime::GameObject& go = scene.CreateGameObject("Number");
    auto& box = go.AddComponent<Runtime::UI::RectTransform>(Runtime::Vector2{120, 80});
    auto& text = go.AddComponent<Runtime::UI::Text>();
    auto& setter = go.AddComponent<AvatarTextSizeSetter>();
    setter.SetText(&text);
    // The size is a fraction of the box height, not of its width: 0.75 × 80 = 60.
    setter.SetTextSize(0.75f);
    EXPECT_FLOAT_EQ(text.FontSize(), 60.0f);
    // The fraction is kept, so a resize alone updates the text: 0.75 × 100 = 75.
    box.SetSize({120, 100});
    EXPECT_FLOAT_EQ(text.FontSize(), 75.0f);
    setter.SetTextSize(0.5f);
    EXPECT_FLOAT_EQ(text.FontSize(), 50.0f);
}

namespace
{
// Counts how often the base class calls each hook. It is added to an object that has no avatar
// view.
class LonePresenter : public Hollowpine::Core::Architecture::Presenter<IAvatarView>
{
public:
    int initialized = 0;
    int deinitialized = 0;

protected:
    void Initialize() override { ++initialized; }
    void Deinitialize() override { ++deinitialized; }
};
} // namespace

TEST(PresenterTest, AMissingViewIsReportedAndTheLifecycleRunsOnce)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Lone");
    Runtime::GameObject& go = scene.CreateGameObject("Lone");
    auto& presenter = go.AddComponent<LonePresenter>();
    // The capture has to start before the first initialization, which is when the missing view is
    // reported.
    Runtime::ScopedLogCapture log;
    presenter.TryDoInitialize();
    // The second call must do nothing. The first has already run Initialize in spite of the
    // missing view, so the count stays at 1.
    presenter.TryDoInitialize();
    EXPECT_EQ(presenter.initialized, 1);
    EXPECT_EQ(presenter.GetView(), nullptr);
    EXPECT_TRUE(log.Contains("LonePresenter missing view"));
    presenter.OnDestroy();
    // Destroying is guarded in the same way: Deinitialize runs for the first call only.
    presenter.OnDestroy();
    EXPECT_EQ(presenter.deinitialized, 1);
}
