/*
 * Checks the results window from the end of a race to the restart or the way back to the menu. The
 * fixture builds the window by hand, injects a race with four timed drivers and lets each test
 * finish that race or call the view directly. The static list builders are also fed hand-made
 * server replies, which shows how places, highlights and overlaps are settled without a network.
 * Whether a sign-in token is set decides if finishing the race waits for an upload, and that token
 * is static state shared between tests. The last test covers a single row of the list and its
 * reuse for another driver.
 */
#include "game/core/architecture/DI.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/interface/windows/DriverDataPresenter.h"
#include "game/interface/windows/LeaderboardEntryView.h"
#include "game/interface/windows/LeaderboardWindowPresenter.h"
#include "game/menus/MenuHeaderPresenter.h"
#include "game/menus/MenuHeaderView.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/menus/UserProfileView.h"
#include "game/models/application/Race.h"
#include "game/models/application/UserProfile.h"
#include "game/online/HttpHandler.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"

#include <gtest/gtest.h>

using Montaro::Models::Application::LeaderboardEntry;
using Montaro::Models::Application::UserProfile;

namespace
{
// Builds a driver whose user has just an ID and a name; the race time is given separately to the
// race under the same ID.
std::shared_ptr<DriverData> Driver(uint64_t id, const std::string& name)
{
    auto driver = std::make_shared<DriverData>();
    driver->User = std::make_shared<UserProfile>();
    driver->User->Id = id;
    driver->User->SetUsername(name);
    return driver;
}

// The results window with its restart button and two lists' presenters (no rows drawn), fed by a
// race of the player and three ghosts.
class ResultsWindowTest : public ::testing::Test
{
protected:
    // Order matters in here: widgets are set on the view first, then the presenter is added and
    // injected, and DoInitialize comes last. A test can then finish the race straight away.
    ResultsWindowTest()
    {
        // The player is added first but has the second best time (70, 75.5, 80, 91.25), so a list
        // left in the order of adding would put the player in the wrong row.
        race->AddDriver(Driver(10, "Player"), true);
        race->AddDriver(Driver(21, "Fast"), false);
        race->AddDriver(Driver(22, "Slow"), false);
        race->AddDriver(Driver(23, "Slower"), false);
        race->SetDriverTime(21, 70.0f);
        race->SetDriverTime(10, 75.5f);
        race->SetDriverTime(22, 80.0f);
        race->SetDriverTime(23, 91.25f);

        Runtime::GameObject& go = Runtime::CreateGameObject("LeaderboardWindow");
        view = &go.AddComponent<LeaderboardWindowView>();
        Runtime::GameObject& content = Runtime::CreateGameObject("Content");
        content.GetTransform().SetParent(&go.GetTransform(), false);
        content.AddComponent<Runtime::UI::RectTransform>();
        restart = &Runtime::CreateGameObject("Restart").AddComponent<Runtime::UI::Button>();
        caption = &Runtime::CreateGameObject("Caption").AddComponent<Runtime::UI::Text>();
        spinner = &Runtime::CreateGameObject("Spinner");
        // The global list must be made before the race list: GlobalStatus() reads statusTexts[0],
        // which is the text of whichever list was made first.
        global = &MakeList("Global");
        LeaderboardWindowView::Widgets w;
        w.RaceLeaderboard = &MakeList("Race");
        w.GlobalLeaderboard = global;
        w.RestartButton = restart;
        w.RestartButtonText = caption;
        w.RestartSpinner = spinner;
        w.RaceButtonText = "RESTART";
        view->SetWidgets(w);
        raceList = w.RaceLeaderboard;
        presenter = &go.AddComponent<LeaderboardWindowPresenter>();
        // The container lasts only until the end of this constructor, so everything the presenter
        // needs from it has to be injected here.
        IOCContainer container;
        container.Set(race);
        container.Set(std::make_shared<Montaro::Models::Application::Race>());
        Hollowpine::Core::Architecture::DI::Inject(*presenter, container);
        presenter->DoInitialize();
    }
    // The token is static and would outlive the fixture; without this reset a later test could
    // start signed in.
    ~ResultsWindowTest() override { HttpHandler::ResetJWTToken(); }

    // Makes a list whose view has a status text but null for its other widgets. The text is
    // recorded in statusTexts in call order, so a further call placed ahead of the existing ones
    // would shift the index GlobalStatus() relies on.
    LeaderboardPresenter& MakeList(const char* name)
    {
        Runtime::GameObject& go = Runtime::CreateGameObject(name);
        Runtime::GameObject& status = Runtime::CreateGameObject("Status");
        status.GetTransform().SetParent(&go.GetTransform(), false);
        statusTexts.push_back(&status.AddComponent<Runtime::UI::Text>());
        go.AddComponent<LeaderboardView>().SetWidgets(nullptr, nullptr, statusTexts.back(), nullptr, 64.0f);
        return go.AddComponent<LeaderboardPresenter>();
    }
    const LeaderboardView& ListView(LeaderboardPresenter* list) const
    {
        return *list->GetGameObject().GetComponent<LeaderboardView>();
    }
    const std::string& GlobalStatus() const { return statusTexts[0]->GetText(); }

    // Declared first, so the engine exists before the constructor body creates any object and is
    // destroyed after the other members. Each frame counts as 0.1 s, which lets a test turn frames
    // into seconds: 10 frames are 1 s.
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true, .frameTime = 0.1}};
    std::shared_ptr<Race> race = std::make_shared<Race>();
    // These raw pointers refer to components created through the runtime and are not owned by the
    // fixture. They must not be used once the scenes have been replaced.
    LeaderboardWindowView* view = nullptr;
    LeaderboardWindowPresenter* presenter = nullptr;
    LeaderboardPresenter* raceList = nullptr;
    LeaderboardPresenter* global = nullptr;
    Runtime::UI::Button* restart = nullptr;
    Runtime::UI::Text* caption = nullptr;
    Runtime::GameObject* spinner = nullptr;
    std::vector<Runtime::UI::Text*> statusTexts;
};
} // namespace

TEST_F(ResultsWindowTest, TheRaceListHoldsEveryDriverInTimeOrderWithThePlayerHighlighted)
{
    race->Finish();
    const auto& rows = ListView(raceList).Entries();
    ASSERT_EQ(rows.size(), 4u);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].Position, static_cast<int>(i) + 1);
        // Index 1 is the player, second with 75.5 s behind the 70 s of driver 21.
        EXPECT_EQ(rows[i].IsHighlighted, i == 1) << i;
    }
    EXPECT_EQ(rows[1].Driver->User->Username(), "Player");
    EXPECT_EQ(rows[1].Time, 75.5f);
}

TEST_F(ResultsWindowTest, TheGlobalListKeepsTheServersOrderAndMarksThePlayersUserId)
{
    std::vector<std::shared_ptr<LeaderboardEntry>> entries;
    // The times become 65, 70 and 67 s, which is not ascending, so sorting by time would swap the
    // last two rows and be noticed.
    for (uint64_t id : {5u, 10u, 7u})
    {
        auto entry = std::make_shared<LeaderboardEntry>();
        entry->User->Id = id;
        entry->RaceTime = static_cast<float>(60 + id);
        entries.push_back(entry);
    }
    entries.insert(entries.begin() + 1, nullptr); // a hole in a reply is skipped, not shown
    const auto rows = LeaderboardWindowPresenter::GlobalEntries(entries, 10);
    ASSERT_EQ(rows.size(), 3u);
    // With the hole at index 1, user 10 sits at index 2 of the reply but still gets place 2:
    // places count the rows kept, not the slots of the reply.
    EXPECT_EQ(rows[1].Position, 2);
    EXPECT_TRUE(rows[1].IsHighlighted);
    EXPECT_FALSE(rows[0].IsHighlighted || rows[2].IsHighlighted);
    EXPECT_EQ(rows[2].Time, 67.0f);
    // An off-line player (id 0) is nobody's row.
    for (const auto& row : LeaderboardWindowPresenter::GlobalEntries(entries, 0))
        EXPECT_FALSE(row.IsHighlighted);
}

// The top three and the rows round the player are joined by place. Places 2 and 3 of the second
// list are already covered and are dropped, so places 4, 5 and 6 follow the top three and six rows
// remain.
TEST_F(ResultsWindowTest, APlayerOutsideTheTopSeesTheirPlaceAndNeighboursUnderIt)
{
    std::vector<std::shared_ptr<LeaderboardEntry>> top;
    for (uint64_t id = 1; id <= 3; ++id)
    {
        top.push_back(std::make_shared<LeaderboardEntry>());
        top.back()->User->Id = id;
    }
    WebApi::LeaderboardsHttpHandler::PlacedEntries placed;
    for (uint64_t place : {2u, 3u, 4u, 5u, 6u}) // the server's rows round the player (5), two overlapping
    {
        auto entry = std::make_shared<LeaderboardEntry>();
        // Users 102 to 106 share no ID with the top's 1 to 3, so the overlap can be found by place
        // alone; matching by user would leave eight rows.
        entry->User->Id = 100 + place;
        entry->RaceTime = static_cast<float>(place);
        placed.push_back({place, entry});
    }
    const auto rows = LeaderboardWindowPresenter::WithPlayersPlace(
        LeaderboardWindowPresenter::GlobalEntries(top, 105), placed, 105);
    ASSERT_EQ(rows.size(), 6u);
    std::vector<int> positions;
    for (const auto& row : rows)
        positions.push_back(row.Position);
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Index 3 is the first row taken from the placed list: place 4, user 104.
    EXPECT_EQ(rows[3].Driver->User->Id, 104u);
    // The player, user 105, is at place 5 and so at index 4; nobody in the top three may be
    // marked.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].IsHighlighted, i == 4) << i;
    // With no top and no placed rows the result stays empty; no row is invented for the player.
    EXPECT_EQ(LeaderboardWindowPresenter::WithPlayersPlace({}, {}, 105).size(), 0u);
}

TEST_F(ResultsWindowTest, OfflineRestartUnlocksAtOnceWithTheBaseCaption)
{
    // Having no token is what makes the player off-line. No frame is run after the finish, so the
    // status and the unlocked button must be set within Finish() itself.
    HttpHandler::ResetJWTToken();
    race->Finish();
    EXPECT_EQ(GlobalStatus(), "Off-line");
    EXPECT_TRUE(restart->Interactable());
    EXPECT_EQ(caption->GetText(), "RESTART");
    EXPECT_FALSE(spinner->ActiveSelf());
}

TEST_F(ResultsWindowTest, AnUploadThatNeverReportsIsGivenUpAfterFifteenSeconds)
{
    // With a token set, finishing the race starts the wait for an upload. Nothing in this test
    // reports a result, so the timeout alone can end it.
    HttpHandler::SetJWTToken("signed-in");
    race->Finish();
    EXPECT_FALSE(restart->Interactable());
    EXPECT_TRUE(spinner->ActiveSelf());
    EXPECT_TRUE(presenter->WaitingForUpload());
    engine.RunFrames(140); // 14 s
    EXPECT_FALSE(restart->Interactable());
    // The status stays empty during the wait; the failure text may appear only once the wait is
    // over.
    EXPECT_TRUE(GlobalStatus().empty());
    // 140 + 11 = 151 frames, or 15.1 s, one frame past the limit, so that rounding in the summed
    // frame times does not decide the outcome.
    engine.RunFrames(11);
    EXPECT_FALSE(presenter->WaitingForUpload());
    EXPECT_EQ(GlobalStatus(), "Could not load the leaderboard");
    EXPECT_TRUE(restart->Interactable());
    EXPECT_EQ(caption->GetText(), "RESTART");
    EXPECT_FALSE(spinner->ActiveSelf());
}

TEST_F(ResultsWindowTest, ARaceLimitReachedKeepsRestartLockedWithTheCount)
{
    view->ResetRaceCount();
    // Three of three races are used up, so the button locks. The spinner stays off, which tells
    // this lock apart from the one during an upload.
    view->SetRaceCount(3, 3);
    EXPECT_EQ(caption->GetText(), "RESTART (3/3)");
    EXPECT_FALSE(restart->Interactable());
    EXPECT_FALSE(spinner->ActiveSelf());
    // The lock is worked out anew from each count: 2 of 3 opens the button again.
    view->SetRaceCount(2, 3);
    EXPECT_EQ(caption->GetText(), "RESTART (2/3)");
    EXPECT_TRUE(restart->Interactable());
}

TEST_F(ResultsWindowTest, WhileShownTheHeadersBackLeadsToTheMenuAsCloseDoes)
{
    bool menuLoaded = false;
    // The stand-alone scene does nothing but set a flag, so loading it proves where the back
    // button led.
    Runtime::SceneManager::Register("ResultsTestMenu", [&](Runtime::Scene&) { menuLoaded = true; });
    presenter->SetScenes("ResultsTestMenu", "ResultsTestRace");
    Runtime::GameObject& go = Runtime::CreateGameObject("MenuHeader");
    auto& headerView = go.AddComponent<MenuHeaderView>();
    auto& header = go.AddComponent<MenuHeaderPresenter>();
    header.DoInitialize();
    // The header is handed over while the window is hidden, and that alone must not take over the
    // back button; showing the window does.
    presenter->SetMenuHeader(&header);

    EXPECT_FALSE(header.HasBackButtonOverride());
    view->SetActive(true);
    EXPECT_TRUE(header.HasBackButtonOverride());
    view->SetActive(false);
    EXPECT_FALSE(header.HasBackButtonOverride()); // back closes windows again
    headerView.UI_BackClick();
    EXPECT_FALSE(menuLoaded);

    view->SetActive(true);
    headerView.UI_BackClick(); // replaces every scene: nothing of the fixture is used after this
    EXPECT_TRUE(menuLoaded);
    // The registered callback holds a reference to the local menuLoaded, so it must be removed
    // before this function returns.
    Runtime::SceneManager::Unregister("ResultsTestMenu");
}

TEST(LeaderboardRow, ShowsPlaceDriverAndTimeInTheHighlightColours)
{
    Runtime::Engine engine{Runtime::EngineOptions{.headless = true}};
    Runtime::GameObject& row = Runtime::CreateGameObject("Row");
    auto& position = Runtime::CreateGameObject("Position").AddComponent<Runtime::UI::Text>();
    auto& time = Runtime::CreateGameObject("Time").AddComponent<Runtime::UI::Text>();
    auto& background = Runtime::CreateGameObject("Background").AddComponent<Runtime::UI::Image>();
    // The driver: a profile element (name, badge content) behind the row's driver presenter.
    Runtime::GameObject& driver = Runtime::CreateGameObject("Driver");
    Runtime::GameObject& content = Runtime::CreateGameObject("Content");
    content.GetTransform().SetParent(&driver.GetTransform(), false);
    auto& name = content.AddComponent<Runtime::UI::Text>();
    // Hidden at first, so that finding it active later shows that SetData switched it on.
    content.SetActive(false);
    driver.AddComponent<UserProfileView>().SetWidgets(&content, &name, nullptr);
    auto& profile = driver.AddComponent<UserProfilePresenter>();
    driver.AddComponent<DriverDataView>()._userProfilePresenter = &profile;
    auto& driverPresenter = driver.AddComponent<DriverDataPresenter>();

    // The view takes these as background highlighted, background normal, text highlighted and text
    // normal.
    const Runtime::Color gold{1, 0.8f, 0.2f, 1}, grey{1, 1, 1, 0.1f}, dark{0, 0, 0, 1}, white{1, 1, 1, 1};
    LeaderboardEntryView& view = row.AddComponent<LeaderboardEntryView>();
    // The list in braces holds the texts that change colour with the highlight; the driver's name
    // is in it although it belongs to the profile element.
    view.SetWidgets(&position, &driverPresenter, &time, &background, {&position, &name, &time},
                    {gold, grey, dark, white});
    const auto ada = Driver(3, "Ada");
    view.SetData({ada, 2, 75.5f, true});
    EXPECT_EQ(position.GetText(), "2.");
    EXPECT_EQ(name.GetText(), "Ada");
    EXPECT_TRUE(content.ActiveSelf());
    EXPECT_EQ(profile.GetUserProfile(), ada->User);
    EXPECT_EQ(time.GetText(), "1:15.500");
    EXPECT_EQ(background.GetColor(), gold);
    EXPECT_EQ(time.GetColor(), dark);
    EXPECT_EQ(name.GetColor(), dark);
    // A recycled row for an entry without a driver keeps nothing of the one before.
    view.SetData({nullptr, 11, 9.25f, false});
    EXPECT_EQ(position.GetText(), "11.");
    EXPECT_EQ(name.GetText(), "");
    // The profile must be cleared as well as the name, or the row would keep following the driver
    // it showed before.
    EXPECT_EQ(profile.GetUserProfile(), nullptr);
    EXPECT_EQ(time.GetText(), "9.250");
    EXPECT_EQ(background.GetColor(), grey);
    EXPECT_EQ(position.GetColor(), white);
    // A later rename of the shown driver reaches the row; of a driver no longer shown, it does not.
    const auto bob = Driver(4, "Bob");
    // Reusing the row for Bob sets up the two renames below: his must arrive, while Ada's must not
    // overwrite it.
    view.SetData({bob, 1, 60.0f, false});
    bob->User->SetUsername("Robert");
    EXPECT_EQ(name.GetText(), "Robert");
    ada->User->SetUsername("Adele");
    EXPECT_EQ(name.GetText(), "Robert");
}
