/*
 * Drives the deep link handler against a local tournament server and checks what a link leads to:
 * the parsed arguments, the request, the stored and selected tournament, and the opened race
 * window. The fixture builds the surroundings the handler looks up globally, so each test only
 * makes a handler and gives it a link, directly, as the launch link or through the deep link
 * event. Answers arrive while engine frames run, so the tests call Settle before they look at
 * results. The recording window, the captured log and the server's request list are the evidence
 * they compare.
 */
#include "game/startup/DeeplinkHandler.h"
#include "game/core/architecture/IOCContainer.h"
#include "game/core/common/MontaroApp.h"
#include "game/models/application/GameDesignDatabaseFactory.h"
#include "game/models/application/Tournament.h"
#include "game/models/spreadsheets/Tables.h"
#include "game/online/HttpHandler.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/online/TournamentDBData.h"
#include "game/startup/ICustomRaceWindow.h"
#include "runtime/core/DeepLinks.h"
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

#include <map>
#include <string>

using namespace Montaro::Models;

namespace
{

// The custom-race window, observed: the test must see that the handler opened it.
class RecordingWindow final : public ICustomRaceWindow
{
public:
    void OpenWindow() override { ++Opened; }
    int Opened = 0;
};

// The password goes into the text unescaped, so it must not hold quotes or backslashes. It comes
// back in the Pwd field, which lets a test tell which link's tournament was selected last although
// every answer has Id 77.
std::string TournamentJson(const std::string& password)
{
    return R"({"Id":77,"Name":"Friends","From":"2026-01-01T00:00:00Z","To":"2036-01-01T00:00:00Z",)"
           R"("RaceCount":1,"TrackId":2,"Pwd":")" +
           password + R"(","IsPublic":false,"DeepLink":"montaro://tournament?tournamentPwd=)" + password +
           R"(","LapCount":4})";
}

// The menu scene as far as the handler sees it: its container with the tournament store and the
// custom-race window, the design database in the registry, and a tournament server.
class DeeplinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the store is loaded, so what it saves ends up in this test's temporary folder
        // and not in real preferences.
        Runtime::PlayerPrefs::UseDefaultFile(_dir.Path() / "prefs.json");
        Runtime::Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Runtime::Log::AddSink(_log);
        // Ties the HTTP client to the engine, so the frames that Settle runs also move requests
        // along.
        _engine.AddSystem<Runtime::HttpPumpSystem>(&HttpHandler::Client);
        MontaroApp& app =
            Runtime::SceneManager::CreateScene("Boot").CreateGameObject("App").AddComponent<MontaroApp>();
        // The design data comes from the real content folder, so the resources path above must be
        // set first. The tournament's TrackId 2 is looked up as a race in the launch link test.
        GoogleSpreadsheets::Tables tables(true);
        for (const auto& sheet : GoogleSpreadsheets::Tables::Sheets())
            tables.Parse(
                sheet.Gid,
                Runtime::Paths::ReadResourceText("SpreadsheetsData/" + std::string(sheet.Gid)).Value());
        app.Attach("GDD", Application::GameDesignDatabaseFactory::Create(tables, true));

        _store = Application::TournamentDBData::Load();
        _container->Set(_store);
        _container->Set<ICustomRaceWindow>(_window);
        IOCContainer::SetGlobal(_container);
        HttpHandler::SetServer(_server.BaseUrl() + "/api/");
        _server.SetHandler(
            [](const TestSupport::RecordedRequest& request)
            {
                // The search from position 0 is a starts-with test. A target ending in
                // "secret=first-pw" is cut after the prefix and answered with a tournament whose
                // password is "first-pw"; "nomatch-pw" and any other path get a 404.
                const std::string prefix = "/api/Tournament/GetTournamentWithSecret?secret=";
                if (request.Target.rfind(prefix, 0) == 0 &&
                    request.Target.substr(prefix.size()) != "nomatch-pw")
                    return TestSupport::ScriptedResponse{
                        200, "OK", {}, TournamentJson(request.Target.substr(prefix.size()))};
                return TestSupport::ScriptedResponse{404, "Not Found", {}, ""};
            });
        // The mark that the launch link was handled lasts for the whole process, so without this
        // reset a test run earlier would decide whether this one handles its link.
        DeeplinkHandler::ResetFirstRun();
        MontaroApp::SetLaunchURL("");
    }
    void TearDown() override
    {
        // The container and the log sink are registered globally and would otherwise reach into
        // the next test.
        IOCContainer::SetGlobal(nullptr);
        Runtime::Log::RemoveSink(_log);
        MontaroApp::SetLaunchURL("");
    }

    DeeplinkHandler& MakeHandler()
    {
        return Runtime::SceneManager::GetActiveScene()
            .CreateGameObject("Deeplinks")
            .AddComponent<DeeplinkHandler>();
    }
    // Waits until the given total of requests has arrived and as many have ended, in an opened
    // window or a logged failure. The request count alone is not enough, since the server sees a
    // request before the handler sees the answer. With three links of which one matches nothing, 2
    // opened + 1 failed reaches 3. The count is a total since the start of the test, not an
    // addition.
    void Settle(size_t requests)
    {
        ASSERT_TRUE(TestSupport::PumpUntil(
            [&] {
                return _server.RequestCount() >= requests &&
                       _window->Opened + _failures() >= static_cast<int>(requests);
            },
            [this] { _engine.RunFrames(1); }, 10.0));
    }
    // A failed lookup opens no window, so the log line is what shows that it ended.
    int _failures() const { return static_cast<int>(_log->Count("No tournament was found")); }
    // Takes what follows the first '=' of each target, in order of arrival, which is the whole
    // secret because the request has a single parameter.
    std::vector<std::string> Secrets() const
    {
        std::vector<std::string> out;
        for (const auto& request : _server.Requests())
            out.push_back(request.Target.substr(request.Target.find('=') + 1));
        return out;
    }

    // Declared first and so destroyed last, after the engine, the server and the store.
    TestSupport::TempDir _dir;
    std::shared_ptr<Runtime::CaptureSink> _log = std::make_shared<Runtime::CaptureSink>();
    Runtime::Engine _engine{Runtime::EngineOptions{.headless = true}};
    TestSupport::LocalHttpServer _server;
    std::shared_ptr<IOCContainer> _container = std::make_shared<IOCContainer>();
    std::shared_ptr<Application::TournamentDBData> _store;
    std::shared_ptr<RecordingWindow> _window = std::make_shared<RecordingWindow>();
};

TEST_F(DeeplinkTest, ParsesTheQueryPartByPartAndIgnoresWhatIsMalformed)
{
    using Args = std::map<std::string, std::string, std::less<>>;
    struct Case
    {
        std::string Url;
        Args Expected;
    };
    // A second '?' discards the whole query. A part counts only with one '=' and text on both
    // sides: of "a&b=2&=3&c=&d==4&e=5=6" only b=2 is left, since a has no '=', "=3" no name, "c="
    // no value, and the last two have an extra '='.
    const Case cases[] = {
        {"montaro://tournament?tournamentPwd=abc", {{"tournamentPwd", "abc"}}},
        {"montaro://tournament?a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"montaro://tournament", {}},
        {"montaro://tournament?a=1?b=2", {}},
        {"montaro://tournament?", {}},
        {"montaro://tournament?a&b=2&=3&c=&d==4&e=5=6", {{"b", "2"}}},
        {"montaro://tournament?&&x=y&&", {{"x", "y"}}},
        {"", {}},
        // Over-long: ignored whole, never read to its end.
        {"montaro://tournament?a=1&pad=" + std::string(DeeplinkHandler::MaxLinkLength, 'x'), {}},
    };
    DeeplinkHandler& handler = MakeHandler();
    for (const Case& c : cases)
    {
        // The last link is longer than the handler's limit, so only its first 60 characters go
        // into a failure message.
        SCOPED_TRACE(c.Url.substr(0, 60));
        handler.HandleDeepLink(c.Url);
        // One handler takes all the links in turn, so the empty results also prove that each link
        // replaces the arguments of the one before.
        EXPECT_EQ(handler.Args(), c.Expected);
    }
    // Lets the first link's request finish before counting, so the count is not taken while it is
    // still on its way.
    Settle(1);
    EXPECT_EQ(_server.RequestCount(), 1u) << "only the link with a password asks the server";
}

TEST_F(DeeplinkTest, ADuplicateParameterIsLoggedOnceAndTheFirstValueKept)
{
    DeeplinkHandler& handler = MakeHandler();
    handler.HandleDeepLink("montaro://tournament?a=1&a=2");
    EXPECT_EQ(handler.Args().at("a"), "1");
    EXPECT_EQ(_log->Count("Duplicate URL parameter 'a' will be ignored!"), 1u);
}

TEST_F(DeeplinkTest, TheLaunchLinkJoinsItsTournamentOncePerProcess)
{
    // The link must be set before OnBuilded, which picks it up. It stays set for the second
    // handler below, so only the once-per-process mark can hold that one back.
    MontaroApp::SetLaunchURL("montaro://tournament?tournamentPwd=s3cret-launch");
    MakeHandler().OnBuilded();
    Settle(1);
    EXPECT_EQ(_window->Opened, 1);
    ASSERT_EQ(_store->GetPrivate().size(), 1u);
    EXPECT_EQ(_store->GetPrivate()[0]->Id, 77u);
    ASSERT_NE(Application::SelectedTournament::SelectedTournamentData(), nullptr);
    EXPECT_EQ(Application::SelectedTournament::SelectedTournamentData()->Id, 77u);
    EXPECT_EQ(Application::SelectedRace::SelectedRaceData()->ID, 2);
    // Stored for the next launch.
    EXPECT_NE(
        Runtime::PlayerPrefs::Default().GetString(Application::TournamentDBData::DB_KEY).find("Friends"),
        std::string::npos);

    // Back in the menu later: a new handler does not handle the launch link again.
    MakeHandler().OnBuilded();
    // Settle(1) would return at once here because the first request already satisfies it, so a
    // fixed number of frames gives a second request the chance to show up.
    _engine.RunFrames(5);
    EXPECT_EQ(_server.RequestCount(), 1u);
    EXPECT_EQ(_window->Opened, 1);
}

TEST_F(DeeplinkTest, LinksOpenedWhileRunningAreHandledOneByOneAndNoPasswordIsLogged)
{
    MakeHandler().OnBuilded();
    // One after the other, as a player opens them (requests in flight together may answer in any order).
    size_t sent = 0;
    for (const char* password : {"first-pw", "nomatch-pw", "second-pw"})
    {
        Runtime::DeepLinks::Current().Activated.Raise("montaro://tournament?tournamentPwd=" +
                                                      std::string(password));
        // Counts up before the call, so the waits are for totals of 1, 2 and 3, and no link is
        // raised before the previous one has ended.
        Settle(++sent);
    }
    EXPECT_EQ(Secrets(), (std::vector<std::string>{"first-pw", "nomatch-pw", "second-pw"}));
    EXPECT_EQ(_window->Opened, 2);
    EXPECT_EQ(_failures(), 1);
    // The failed link in between leaves the selection usable: the last match decides it.
    EXPECT_EQ(Application::SelectedTournament::SelectedTournamentData()->Pwd, "second-pw");
    // Every captured line is searched for every password, including the one the server refused.
    for (const auto& line : _log->Lines())
        for (const char* secret : {"first-pw", "nomatch-pw", "second-pw"})
            EXPECT_EQ(line.Text.find(secret), std::string::npos) << line.Text;
}

} // namespace
