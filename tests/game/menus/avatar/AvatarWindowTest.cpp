/*
 * Drives the avatar window from button clicks and name edits through to the server's stored
 * record. The fixture starts a server program, signs in over HTTP or makes a local profile, loads
 * the menu scene and opens the window. Tests must call Start first, since it sets the engine,
 * profile, presenter and view that the helpers use. Edits gather in the presenter's working copy,
 * and the shared profile changes only after an accepted update. Nothing moves by itself: scene and
 * requests advance as the helpers step the engine.
 */
#include "content/scenes/MenuScene.h"
#include "game/core/common/MontaroApp.h"
#include "game/core/ui/WindowManager.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/menus/AvatarCustomizationWindowPresenter.h"
#include "game/menus/AvatarCustomizationWindowView.h"
#include "game/models/application/UserProfile.h"
#include "game/online/HttpHandler.h"
#include "game/online/UserHttpHandler.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/HttpPumpSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"
#include "tests/game/menus/MenuProbe.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/ServerProgram.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Runtime;
using Hollowpine::Core::UI::WindowManager;
using Montaro::Models::Application::UserProfile;
using P = AvatarCustomizationWindowPresenter;

namespace
{
// Counts matches that do not overlap, since each search resumes after the whole previous match:
// "aaa" holds "aa" once. The part must not be empty, or the search would never advance.
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The menu scene as the program builds it, headless, signed in to a real local server (or with an
// off-line profile), with the avatar window opened from the header's profile button.
class AvatarWindowTest : public ::testing::Test
{
protected:
    AvatarWindowTest()
    {
        Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Paths::SetPersistentDataPath(data.Path());
        PlayerPrefs::UseDefaultFile(data.Path() / "prefs.json");
        RegisterMenuScene();
        Log::AddSink(log);
    }
    ~AvatarWindowTest() override
    {
        // The engine goes first, while the log sink, server address and path overrides its objects
        // may use are still in place. The rest is static state that would otherwise carry over
        // into the next test, such as the login token.
        engine.reset();
        Log::RemoveSink(log);
        HttpHandler::ResetJWTToken();
        HttpHandler::SetServer("");
        Paths::ResetOverrides();
    }

    // Returns void because the ASSERT macros require it. A failed one leaves Start only, not the
    // test that called it.
    void Start(bool online)
    {
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
        // Requests are answered while the engine steps, so the pump has to be there before the
        // login below waits for its reply.
        engine->AddSystem<HttpPumpSystem>(&HttpHandler::Client);
        MontaroApp& app =
            SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
        if (online)
        {
            ASSERT_NE(server->Port(), 0) << server->Log();
            HttpHandler::SetServer(server->Url());
            bool failed = false;
            WebApi::UserHttpHandler::Login(
                WebApi::UserHttpHandler::LoginType::Device, "avatar-window-test",
                [this](std::shared_ptr<UserProfile> signedIn) { profile = std::move(signedIn); },
                [&failed] { failed = true; });
            // Either callback ends the wait, so a refused login does not have to run into the time
            // limit. The next assertion tells the two outcomes apart.
            ASSERT_TRUE(Pump([&] { return profile || failed; }));
            ASSERT_NE(profile, nullptr);
            ASSERT_NE(profile->Id, 0u);
        }
        else
        {
            profile = std::make_shared<UserProfile>();
            profile->SetUsername("Offline");
        }
        // Attached before the scene loads, so that the menu finds the user when it is built. The
        // tests keep the same pointer and see accepted updates through it.
        app.Attach("UserProfile", profile);
        ASSERT_TRUE(SceneManager::LoadScene(MenuSceneName));
        ASSERT_TRUE(Pump([] { return Focused() == "MainMenuWindow"; }));
        Click("Profile");
        ASSERT_EQ(Focused(), "AvatarCustomizationWindow");
        // Both pointers belong to scene objects and are valid only as long as the engine is. The
        // assertions below catch a window that was not built.
        for (P* p : SceneManager::FindObjectsOfType<P>())
            presenter = p;
        for (AvatarCustomizationWindowView* v :
             SceneManager::FindObjectsOfType<AvatarCustomizationWindowView>())
            view = v;
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(view, nullptr);
    }

    bool Pump(const std::function<bool()>& done)
    {
        return TestSupport::PumpUntil(done, [this] { engine->Step(); });
    }
    // The count falls back to zero on failure as well as on success, so this says only that no
    // reply is outstanding. Call it after the edit that sends the update: with nothing pending it
    // is true at once.
    bool Answered()
    {
        return Pump([this] { return presenter->PendingUpdates() == 0; });
    }

    static std::string Focused() { return MenuProbe::Focused(); }
    template <class T> static T* Visible(const std::string& name) { return MenuProbe::Visible<T>(name); }
    void Click(const std::string& name)
    {
        UI::Button* button = Visible<UI::Button>(name);
        ASSERT_NE(button, nullptr) << name << " is not visible";
        // Raises the event directly, with no pointer input. The visibility check above stands in
        // for the player being able to reach the button. The step then lets the scene react before
        // the test looks at it.
        button->onClick.Raise();
        engine->Step();
    }
    // The player types into the name field and leaves it.
    void EditName(const std::string& name)
    {
        UI::InputField* field = Visible<UI::InputField>("UserName");
        ASSERT_NE(field, nullptr);
        field->SetText(name);
        // Passes on what the field holds, not the argument, so a change made by the field itself
        // would reach the listeners too.
        field->onEndEdit.Raise(field->GetText());
        engine->Step();
    }
    std::string Nickname() const
    {
        UI::Text* text = Visible<UI::Text>("Nickname");
        return text ? text->GetText() : "";
    }
    // The server's record of the signed-in user, asked afresh.
    std::shared_ptr<UserProfile> Stored()
    {
        std::shared_ptr<UserProfile> stored;
        bool failed = false;
        WebApi::UserHttpHandler::GetUserInfo(
            profile->Id, [&stored](std::shared_ptr<UserProfile> p) { stored = std::move(p); },
            [&failed] { failed = true; });
        // A failed request ends the wait too and leaves the result null, which callers must check.
        Pump([&] { return stored || failed; });
        return stored;
    }
    // The server's access log, once it holds `count` updates.
    std::string UpdatesLogged(size_t count)
    {
        // The reply can reach the client before the server's log line can be read, hence the wait.
        // Its result is dropped because callers count the entries themselves, which also catches
        // more updates than expected.
        Pump([&] { return Count(server->Log(), "updateUserInfo") >= count; });
        return server->Log();
    }

    // Declared before the server, whose initialiser uses its path, and therefore destroyed after
    // it.
    TestSupport::TempDir data;
    std::unique_ptr<TestSupport::ServerProgram> server = std::make_unique<TestSupport::ServerProgram>(
        data.Path(), "avatar-window-test-secret-0123456789abcdefgh");
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
    std::unique_ptr<Engine> engine;
    std::shared_ptr<UserProfile> profile;
    P* presenter = nullptr;
    AvatarCustomizationWindowView* view = nullptr;
};
} // namespace

TEST_F(AvatarWindowTest, TheProfileTakesTheEditsOnlyOnceTheServerAcceptsThem)
{
    Start(true);
    const std::string before = profile->Username();
    Click("TensUp");      // 01 -> 11
    Click("Background3"); // id 2
    // The edits are on the copy: the preview shows them, the profile does not yet.
    EXPECT_EQ(presenter->WorkingCopy()->Number(), 11);
    EXPECT_EQ(Visible<UI::Text>("Number")->GetText(), "11");
    EXPECT_EQ(profile->Avatar->Number(), 1);
    EXPECT_EQ(Nickname(), before);

    // The clicks above sent nothing. Leaving the name field sends the update, and it carries the
    // number and background along with the name.
    EditName("  Speedy Ann ");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(profile->Username(), "Speedy Ann");
    EXPECT_EQ(profile->Avatar->Number(), 11);
    EXPECT_EQ(profile->Avatar->BackgroundID(), 2);
    EXPECT_EQ(Nickname(), "Speedy Ann");
    EXPECT_EQ(view->NoticeText(), P::SavedNotice);

    // Read back from the server, since the local profile alone would not show that the values were
    // stored.
    std::shared_ptr<UserProfile> stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Username(), "Speedy Ann");
    EXPECT_EQ(stored->Avatar->Number(), 11);
    EXPECT_EQ(stored->Avatar->BackgroundID(), 2);
}

// Closing right after editing the name: the second update carries the edited name too, not the one
// the profile held while the first was on its way.
TEST_F(AvatarWindowTest, EditingTheNameThenClosingSendsTwoUpdatesWithTheEditedName)
{
    Start(true);
    Click("UnitsDown"); // 01 -> 00
    EditName("Racer");
    // Clicked without waiting for the first reply. Closing sends an update of its own, so two can
    // be pending, and the presenter must still count them once its window is closed.
    Click("Back");
    ASSERT_TRUE(Answered());
    const std::string access = UpdatesLogged(2);
    EXPECT_EQ(Count(access, "updateUserInfo"), 2u) << access;
    // The ampersand marks the end of the value, so a longer name that merely begins with Racer
    // would not match.
    EXPECT_EQ(Count(access, "UserName=Racer&"), 2u) << access;
    EXPECT_EQ(profile->Username(), "Racer");
    EXPECT_EQ(profile->Avatar->Number(), 0);
    std::shared_ptr<UserProfile> stored = Stored();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Username(), "Racer");
}

TEST_F(AvatarWindowTest, AFailedUpdateKeepsTheOldProfileAndTheEditsForTheNextTry)
{
    Start(true);
    const std::string before = profile->Username();
    // Stopped only after signing in, so the window is in its online state and the update itself is
    // what fails. UpdatesLogged must not be called from here on, as it reads through this pointer.
    server.reset();
    Click("UnitsUp"); // 01 -> 02
    EditName("Ghost");
    ASSERT_TRUE(Answered());
    EXPECT_EQ(profile->Username(), before);
    EXPECT_EQ(profile->Avatar->Number(), 1);
    EXPECT_EQ(Nickname(), before);
    EXPECT_EQ(view->NoticeText(), P::FailedNotice);
    EXPECT_TRUE(log->Contains(LogLevel::Error, P::UpdateFailedLog));
    // The working copy still holds 02 while the profile holds 01, so the player need not repeat
    // the edit.
    EXPECT_EQ(presenter->WorkingCopy()->Number(), 2);
}

TEST_F(AvatarWindowTest, ANameTheServerWouldRefuseIsNotSent)
{
    Start(true);
    const std::string before = profile->Username();
    // Trims to nothing, so it is refused before any request is made.
    EditName("    ");
    EXPECT_EQ(presenter->PendingUpdates(), 0);
    EXPECT_EQ(view->NoticeText(), P::NameRuleNotice);
    EXPECT_EQ(profile->Username(), before);
    EditName(std::string(25, 'x'));
    EXPECT_EQ(presenter->PendingUpdates(), 0);
    EXPECT_EQ(profile->Username(), before);
    // The longest name the server takes goes out.
    EditName(std::string(24, 'x'));
    ASSERT_TRUE(Answered());
    EXPECT_EQ(profile->Username(), std::string(24, 'x')) << view->NoticeText();
    // One entry for the whole test shows that neither refused name reached the server.
    EXPECT_EQ(Count(UpdatesLogged(1), "updateUserInfo"), 1u);
}

TEST_F(AvatarWindowTest, OffLineTheWindowSaysSoAndChangesNothing)
{
    Start(false);
    EXPECT_EQ(view->NoticeText(), P::OfflineNotice);
    // The buttons are still visible off line, as Click asserts, but pressing them leaves the
    // working copy at number 1 and font 1.
    Click("UnitsUp");
    Click("Font3");
    EditName("Someone");
    EXPECT_EQ(presenter->WorkingCopy()->Number(), 1);
    EXPECT_EQ(presenter->WorkingCopy()->FontID(), 1);
    EXPECT_EQ(presenter->PendingUpdates(), 0);
    EXPECT_EQ(profile->Username(), "Offline");
    // The field shows the profile's name again instead of keeping the refused text.
    EXPECT_EQ(Visible<UI::InputField>("UserName")->GetText(), "Offline");
    // Closing sends an update when signed in, so this way out is checked separately.
    Click("Back");
    EXPECT_EQ(presenter->PendingUpdates(), 0);
    EXPECT_EQ(profile->Username(), "Offline");
}
