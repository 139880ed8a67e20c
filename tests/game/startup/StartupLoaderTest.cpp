/*
 * Runs the startup path in a headless engine: the stored device identifier, the consent gate, and
 * the loader that signs in, reads the design tables and switches to the menu. Each test gets a new
 * preferences file and a new application object, while scenes, log sinks and the sign-in token are
 * reached through static calls and so are reset around it. StartLoader() registers the scenes and
 * loads "Loader", whose builder records the component and its progress events in the fixture.
 * RunUntil() then steps frames until a condition such as MenuLoaded() holds, and the test compares
 * the registered models, the requests received and the progress values.
 */
#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/UserAvatar.h"
#include "game/models/application/UserProfile.h"
#include "game/online/HttpHandler.h"
#include "game/startup/ApplicationLoader.h"
#include "game/startup/GDPR.h"
#include "game/startup/LoadScene.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/HttpPumpSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using Montaro::Models::Application::UserProfile;

namespace
{

constexpr const char* SignedIn = R"({"token":"t1","User":{"Id":5,"Username":"Ann"}})";

// A fresh data folder, a headless engine pumping the web API's client, and the application object.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Runtime::Log::AddSink(_log);
        // Requests advance as frames run, because this system pumps the client that HttpHandler
        // shares; a test that stops stepping the engine also stops its sign-in.
        _engine.AddSystem<Runtime::HttpPumpSystem>(&HttpHandler::Client);
        Runtime::SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
        // The token is static, so one left by an earlier successful sign-in would break the test
        // that expects none after a failure.
        HttpHandler::ResetJWTToken();
    }
    void TearDown() override
    {
        Runtime::Log::RemoveSink(_log);
        // Scene registrations outlast a fixture. A "Menu" left registered would let the test that
        // starts the loader without one find it after all.
        Runtime::SceneManager::Unregister("Menu");
    }

    // Registers an empty "Menu" and a "Loader" scene with the loader pointed at server; loads it.
    ApplicationLoader& StartLoader(const std::string& server, bool withMenu = true)
    {
        if (withMenu)
            Runtime::SceneManager::Register("Menu",
                                            [](Runtime::Scene& scene) { scene.CreateGameObject("Menu"); });
        Runtime::SceneManager::Register(
            "Loader",
            [this, server](Runtime::Scene& scene)
            {
                auto& loader = scene.CreateGameObject("Loader").AddComponent<ApplicationLoader>();
                // The address is set while the scene is being built, ahead of the frames that send
                // the sign-in, so the request goes to the test's server.
                loader._server = server;
                loader.OnProgressChanged.Subscribe([this](auto&, const auto& args)
                                                   { _progress.push_back(args.Progress); });
                _loader = &loader;
            });
        // The builder has to run inside this call, because _loader is dereferenced straight
        // afterwards.
        EXPECT_TRUE(Runtime::SceneManager::LoadScene("Loader"));
        return *_loader;
    }

    bool RunUntil(const std::function<bool()>& done)
    {
        return TestSupport::PumpUntil(
            done, [this] { _engine.RunFrames(1); }, 20.0);
    }

    // Needs "Loader" to be gone as well as "Menu" to be present, so a wait does not end halfway
    // through the switch while both scenes exist.
    static bool MenuLoaded()
    {
        const Runtime::Scene* menu = Runtime::SceneManager::GetSceneByName("Menu");
        return menu && Runtime::SceneManager::GetSceneByName("Loader") == nullptr;
    }

    static std::shared_ptr<UserProfile> Profile()
    {
        return MontaroApp::Instance()->Get<UserProfile>("UserProfile");
    }

    // Declared before the engine and therefore destroyed after it, so the folder holding
    // prefs.json outlasts the engine.
    TestSupport::TempDir _dir;
    std::shared_ptr<Runtime::CaptureSink> _log = std::make_shared<Runtime::CaptureSink>();
    Runtime::Engine _engine{Runtime::EngineOptions{.headless = true}};
    ApplicationLoader* _loader = nullptr;
    // Grows across StartLoader() calls, since every loader built by the fixture appends here; a
    // test that starts more than one clears it in between.
    std::vector<float> _progress;
};

TEST_F(StartupTest, TheDeviceIdentifierIsMadeOnceAndKeptForGood)
{
    // The preferences are empty at this point, so this call has to create the identifier and the
    // next one has to find it.
    const std::string first = ApplicationLoader::GetGUID();
    EXPECT_TRUE(
        std::regex_match(first, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << first;
    EXPECT_EQ(ApplicationLoader::GetGUID(), first);
    // A later launch reads it back from the stored preferences.
    Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
    // Reads the key directly before GetGUID() runs again, which shows that the value came from the
    // file.
    EXPECT_EQ(Runtime::PlayerPrefs::Default().GetString(ApplicationLoader::GUIDKey), first);
    EXPECT_EQ(ApplicationLoader::GetGUID(), first);
}

TEST_F(StartupTest, TheConsentFlagSendsToTheConsentSceneUntilAccepted)
{
    std::string reached;
    Runtime::SceneManager::Register("ConsentTest", [&](Runtime::Scene&) { reached = "consent"; });
    Runtime::SceneManager::Register("NextTest", [&](Runtime::Scene&) { reached = "next"; });
    struct Case
    {
        const char* Name;
        std::optional<int> Stored;
        bool AsText = false;
        bool Accepted;
    };
    // Only a stored integer above zero counts as consent: 7 passes like 1, while 0 and -1 do not.
    // The text "1" is refused too, so the type of the stored value matters and not just its
    // content.
    const Case cases[] = {
        {"no value", std::nullopt, false, false},
        {"0", 0, false, false},
        {"-1", -1, false, false},
        {"1", 1, false, true},
        {"7", 7, false, true},
        {"text 1", 1, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Runtime::PlayerPrefs& prefs = Runtime::PlayerPrefs::Default();
        // Removes the value of the previous case, which would otherwise still be stored under the
        // same key.
        prefs.DeleteAll();
        if (c.Stored && c.AsText)
            prefs.SetString("GDPR", std::to_string(*c.Stored));
        else if (c.Stored)
            prefs.SetInt("GDPR", *c.Stored);
        Runtime::Scene& scene = Runtime::SceneManager::CreateScene(std::string("Gate ") + c.Name);
        Runtime::GameObject& go = scene.CreateGameObject("Gate");
        LoadScene& consent = go.AddComponent<LoadScene>();
        consent._level = "ConsentTest";
        LoadScene& next = go.AddComponent<LoadScene>();
        next._level = "NextTest";
        GDPR& gate = go.AddComponent<GDPR>();
        // Both targets and the start switch are set before any frame runs, because the gate picks
        // its scene when it starts.
        gate._GDPRScene = &consent;
        gate._otherScene = &next;
        gate._loadSceneOnStart = true;
        EXPECT_EQ(gate.IsAccepted(), c.Accepted);
        reached.clear();
        _engine.RunFrames(2); // the gate's scene goes with the switch
        EXPECT_EQ(reached, c.Accepted ? "next" : "consent");
    }

    // Accepting stores the integer 1, saved at once.
    Runtime::PlayerPrefs::Default().DeleteAll();
    // Neither target scene is set and no frame runs here, so this part exercises the preference
    // alone.
    Runtime::Scene& scene = Runtime::SceneManager::CreateScene("Accept");
    GDPR& gate = scene.CreateGameObject("Gate").AddComponent<GDPR>();
    EXPECT_FALSE(gate.IsAccepted());
    gate.Accept();
    EXPECT_TRUE(gate.IsAccepted());
    // Opening the file again without an explicit save in between shows that Accept() wrote to disk
    // and not just to memory.
    Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
    EXPECT_EQ(Runtime::PlayerPrefs::Default().GetInt("GDPR"), 1);
}

TEST_F(StartupTest, TheLoaderSignsInLoadsTheTablesAndTheMenuWithItsProgressSteps)
{
    TestSupport::LocalHttpServer server;
    server.SetDefaultResponse({200, "OK", {}, SignedIn});
    ApplicationLoader& loader = StartLoader(server.BaseUrl() + "/api/");
    // The scene object's switches are forced on.
    loader._offlineGoogleData = false;
    loader._releaseData = false;
    ASSERT_TRUE(RunUntil(MenuLoaded)) << "the menu did not load";

    // With both switches cleared there is still just the sign-in request, so the tables did not
    // come from this server.
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].Target, "/api/User/auth?LoginType=Device&Token=" +
                                               Runtime::PlayerPrefs::Default().GetString("MONTARO_GUID"));
    ASSERT_NE(Profile(), nullptr);
    EXPECT_EQ(Profile()->Username(), "Ann");
    EXPECT_EQ(Profile()->Id, 5u);
    EXPECT_NE(MontaroApp::Instance()->Get<Montaro::Models::Application::GameDesignDatabase>("GDD"), nullptr);

    // 0 while signing in, 0.1 + 0.7 × p for the ten sheets, 0.8 up to below 1 for the menu, then 1.
    ASSERT_GE(_progress.size(), 12u);
    EXPECT_EQ(_progress.front(), 0.0f);
    // Entry 0 is the sign-in and entries 1 to 10 are the sheets, with p = i / 10. For the third
    // sheet that is 0.1 + 0.7 × 0.3 = 0.31.
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(_progress[static_cast<size_t>(i)], 0.1f + 0.07f * static_cast<float>(i), 1e-5f) << i;
    // Covers the menu's intermediate values and leaves out the final 1. With exactly 12 entries
    // there are none, and the loop body does not run.
    for (size_t i = 11; i + 1 < _progress.size(); ++i)
    {
        EXPECT_GE(_progress[i], 0.8f - 1e-6f);
        EXPECT_LT(_progress[i], 1.0f);
    }
    EXPECT_EQ(_progress.back(), 1.0f);
}

TEST_F(StartupTest, AFailedSignInRegistersTheOfflineProfileAndTheMenuStillLoads)
{
    TestSupport::LocalHttpServer refusing;
    refusing.SetDefaultResponse({500, "Internal Server Error", {}, "no"});
    // Relies on nothing listening on this port, so the connection itself fails, whereas the other
    // server answers with an error status.
    const std::string unreachable = "http://127.0.0.1:1/api/";
    for (const std::string& server : {refusing.BaseUrl() + "/api/", unreachable})
    {
        SCOPED_TRACE(server);
        // Without this, the closing 1 of the first round could satisfy the last check of the
        // second.
        _progress.clear();
        StartLoader(server);
        ASSERT_TRUE(RunUntil(MenuLoaded)) << "the menu did not load";
        ASSERT_NE(Profile(), nullptr);
        EXPECT_EQ(Profile()->Username(), "Offline");
        ASSERT_NE(Profile()->Avatar, nullptr);
        EXPECT_FALSE(HttpHandler::JWTToken().has_value());
        EXPECT_NE(MontaroApp::Instance()->Get<Montaro::Models::Application::GameDesignDatabase>("GDD"),
                  nullptr);
        EXPECT_EQ(_progress.back(), 1.0f);
    }
}

TEST_F(StartupTest, WithoutAMenuSceneTheLoaderSaysSoOnceAndStays)
{
    TestSupport::LocalHttpServer server;
    server.SetDefaultResponse({200, "OK", {}, SignedIn});
    StartLoader(server.BaseUrl() + "/api/", false);
    ASSERT_TRUE(RunUntil([&] { return _log->Contains("no scene \"Menu\""); }));
    // Frames keep running after the message, so a loader that retried or logged on each frame
    // would push the count above one.
    _engine.RunFrames(30);
    EXPECT_EQ(_log->Count("no scene \"Menu\""), 1u);
    EXPECT_NE(Runtime::SceneManager::GetSceneByName("Loader"), nullptr);
    // 0.8 is where the menu's share of the progress begins, so the loader stopped after the
    // tables.
    EXPECT_NEAR(_progress.back(), 0.8f, 1e-6f);
}

} // namespace
