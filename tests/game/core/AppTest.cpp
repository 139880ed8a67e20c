/*
 * Checks the application object from creation to scene changes: the stored version check, the
 * variant taken from the launch URL, the registry of attached objects and the debug log. Most
 * tests create the object in a fresh headless engine and run single frames, because the moment of
 * each step matters. The launch URL, the test variant and the default preferences are static, so
 * the fixture resets them before each test. Values needed at creation are set before the component
 * is added.
 */
#include "content/scenes/Boot.h"
#include "game/core/common/MontaroApp.h"
#include "runtime/core/Engine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

namespace
{
class AppTest : public ::testing::Test
{
protected:
    AppTest()
    {
        Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "prefs.json");
        MontaroApp::SetLaunchURL("");
        MontaroApp::TestVariant = 0;
    }
    ~AppTest() override { Runtime::PlayerPrefs::UseDefaultFile(dir.Path() / "unused.json"); }

    // Reads the file through a separate object, so a version held only in memory would not pass.
    // The fallback text makes a missing key visible.
    std::string StoredVersion() const
    {
        Runtime::PlayerPrefs reread(dir.Path() / "prefs.json");
        return reread.GetString("APP_VERSION", "<none>");
    }

    TestSupport::TempDir dir;
};

struct Player
{
    std::string Name;
};
} // namespace

TEST_F(AppTest, VersionCheckRaisesInitialisedOnceAfterStoringTheVersion)
{
    struct Case
    {
        const char* Stored; // null: first launch
        int FramesUntilRaised;
    };
    // Same version: during the start call. Changed or unreadable: one frame later.
    const Case cases[] = {{nullptr, 1}, {"1.0.0", 1}, {"0.9", 2}, {"1.0", 2}, {"1.0.0.0", 2}, {"garbage", 2}};
    // The current version is 1.0.0 and anything not equal to it counts as changed, even 1.0 and
    // 1.0.0.0. A first launch has nothing to compare with and finishes in the first frame, just
    // like an equal version.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Stored ? c.Stored : "first launch");
        // The cases share one file, and the previous round left 1.0.0 in it. Without this the next
        // case could not start from its own state.
        Runtime::PlayerPrefs::Default().DeleteAll();
        if (c.Stored)
            Runtime::PlayerPrefs::Default().SetString("APP_VERSION", c.Stored);

        Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
        Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Boot");
        MontaroApp& app = scene.CreateGameObject("MontaroApp").AddComponent<MontaroApp>();
        int raised = 0;
        // A wrong sender adds 100 instead of 1, so the one comparison with 1 checks both the count
        // and the sender.
        app.OnAppInitialized.Subscribe([&](MontaroApp& sender) { raised += &sender == &app ? 1 : 100; });

        engine.RunFrames(1); // Start runs in the first frame
        if (c.FramesUntilRaised == 2)
        {
            EXPECT_EQ(raised, 0);
            // While the event is pending, the old version must still be in the store; the new one
            // is written in the next frame.
            EXPECT_EQ(Runtime::PlayerPrefs::Default().GetString("APP_VERSION"), c.Stored);
            engine.RunFrames(1);
        }
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(StoredVersion(), "1.0.0");
        // Further frames must not raise the event again.
        engine.RunFrames(3);
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(AppTest, LaunchURLSetsTheTestVariant)
{
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    // Has to come before the component is added, because creation reads the URL. No frame is run
    // before the variant is checked.
    MontaroApp::SetLaunchURL("montaro://open?testVariant=2");
    MontaroApp& app =
        Runtime::SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
    EXPECT_EQ(MontaroApp::TestVariant, 2) << "read when the object is created";

    struct Case
    {
        const char* Url;
        int Expected; // -7: unchanged
    };
    // The name is matched with its case, and a second question mark rejects the URL. The first
    // testVariant decides: abc followed by 4 changes nothing, while 4 followed by abc gives 4.
    // Text after a further equals sign is dropped, so 9=1 gives 9. The value 99999999999 does not
    // fit a 32-bit int and is ignored, while -1 is accepted.
    const Case cases[] = {
        {"montaro://open?testVariant=2", 2},
        {"montaro://x?a=1&testVariant=3&b", 3},
        {"montaro://x?testVariant=2?y=1", -7},
        {"montaro://x?testvariant=5", -7},
        {"montaro://x?testVariant=abc&testVariant=4", -7},
        {"montaro://x?testVariant=4&testVariant=abc", 4},
        {"montaro://x?testVariant=9=1", 9},
        {"montaro://x?testVariant=99999999999", -7},
        {"montaro://x?testVariant=-1", -1},
        {"montaro://x", -7},
        {"", -7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Url);
        // No URL in the table carries -7, so finding it afterwards means that nothing was written.
        MontaroApp::TestVariant = -7;
        MontaroApp::SetLaunchURL(c.Url);
        app.HandlerURL();
        EXPECT_EQ(MontaroApp::TestVariant, c.Expected);
    }
}

TEST_F(AppTest, RegistryRefusesDuplicateKeysAndSurvivesSceneLoads)
{
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    RegisterBootScene();
    Runtime::SceneManager::Register("Menu", [](Runtime::Scene&) {});
    ASSERT_TRUE(Runtime::SceneManager::LoadScene("Boot"));
    MontaroApp* app = MontaroApp::Instance();
    ASSERT_NE(app, nullptr);

    auto player = std::make_shared<Player>(Player{"Ann"});
    app->Attach("UserProfile", player);
    // A key in use is refused even for the very same object; Detach has to free it first.
    EXPECT_THROW(app->Attach("UserProfile", player), std::invalid_argument);
    EXPECT_EQ(app->Get<Player>("UserProfile"), player);
    // A wrong type throws, whereas an unknown key just gives null. Callers have to expect both.
    EXPECT_THROW(app->Get<std::string>("UserProfile"), std::bad_any_cast);
    EXPECT_EQ(app->Get<Player>("GDD"), nullptr);
    app->Detach("UserProfile");
    app->Attach("UserProfile", std::make_shared<Player>(Player{"Bo"}));
    EXPECT_EQ(app->Get<Player>("UserProfile")->Name, "Bo");

    ASSERT_TRUE(Runtime::SceneManager::LoadScene("Menu"));
    engine.RunFrames(1);
    // The pointer is compared as well as the content: the object itself outlives the scene change,
    // together with what was attached to it.
    EXPECT_EQ(MontaroApp::Instance(), app);
    EXPECT_EQ(app->Get<Player>("UserProfile")->Name, "Bo");

    // A second application object in a later scene does not replace the first, and does nothing
    // else when created: it neither re-reads the launch URL nor outlives its scene.
    MontaroApp::SetLaunchURL("montaro://open?testVariant=2");
    MontaroApp::TestVariant = 7;
    // An old version is planted so that a check by the second object would show, either by raising
    // the event or by overwriting 0.1.
    Runtime::PlayerPrefs::Default().SetString(MontaroApp::APP_VERSION_KEY, "0.1");
    // A Ref turns false once its object is gone, which the end of this test needs; a plain
    // reference would dangle after the scene load.
    Runtime::Ref<MontaroApp> second(
        &Runtime::SceneManager::GetActiveScene().CreateGameObject("Second").AddComponent<MontaroApp>());
    int raised = 0;
    second->OnAppInitialized.Subscribe([&](MontaroApp&) { ++raised; });
    engine.RunFrames(3);
    EXPECT_EQ(raised, 0) << "only the application object checks the version";
    EXPECT_EQ(Runtime::PlayerPrefs::Default().GetString(MontaroApp::APP_VERSION_KEY), "0.1");
    EXPECT_EQ(MontaroApp::Instance(), app);
    EXPECT_EQ(MontaroApp::TestVariant, 7);
    ASSERT_TRUE(Runtime::SceneManager::LoadScene("Menu"));
    engine.RunFrames(1);
    EXPECT_FALSE(second) << "the second copy stays in its scene";
    EXPECT_EQ(MontaroApp::Instance(), app);
}

TEST_F(AppTest, DebugLogsTheVersionCheckSteps)
{
    // A version that differs sends the check down its longer path, which needs the two frames run
    // below.
    Runtime::PlayerPrefs::Default().SetString("APP_VERSION", "0.9");
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    MontaroApp& app =
        Runtime::SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
    app.DEBUG = true;
    // Starts after the object is created, so the lines compared are those logged while the frames
    // run.
    Runtime::ScopedLogCapture capture;
    engine.RunFrames(2);
    std::vector<std::string> lines;
    for (const Runtime::CapturedLine& line : capture.Sink().Lines())
        lines.push_back(line.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"App.Start()", "App.CheckVersion()",
                                               "App.AppVersionChanged(previous=0.9, actual=1.0.0)",
                                               "App.VersionChecked()", "App.AppInitialized()"}));
}

TEST_F(AppTest, ArbitraryLaunchURLsAreHandledSafely)
{
    Runtime::Engine engine(Runtime::EngineOptions{.headless = true});
    MontaroApp& app =
        Runtime::SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
    const std::string pieces[] = {"?", "&", "=", "testVariant", "testVariant=", "1", "-", "99999999999",
                                  "a", " ", ""};
    // The fixed seed makes the same 5000 URLs on each run, so a failure can be repeated.
    uint64_t state = 12345;
    auto next = [&state]
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Uses the upper 31 bits, because the low bits of such a generator repeat after a short
        // cycle and the callers take small remainders.
        return static_cast<size_t>(state >> 33);
    };
    for (int i = 0; i < 5000; ++i)
    {
        std::string url = "montaro://x";
        // Between 0 and 7 pieces, so the bare address without a query is tried too.
        const size_t count = next() % 8;
        for (size_t p = 0; p < count; ++p)
            url += pieces[next() % std::size(pieces)];
        MontaroApp::TestVariant = -7;
        MontaroApp::SetLaunchURL(url);
        app.HandlerURL();
        // Only a testVariant parameter in a one-query URL may change the variant.
        if (url.find("testVariant=") == std::string::npos || std::count(url.begin(), url.end(), '?') != 1)
        {
            ASSERT_EQ(MontaroApp::TestVariant, -7) << url;
        }
    }
}
