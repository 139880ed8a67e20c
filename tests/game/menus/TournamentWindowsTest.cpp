/*
 * Plays through the tournament windows with the real menu scene, real HTTP requests and a local
 * server whose replies each test scripts. A test sets its answers, starts the menu, clicks, and
 * lets Settle run frames until the requests are done. It then compares visible texts, list rows,
 * recorded requests, stored tournaments and the log. Game time advances by frames but the server
 * answers in real time, so waiting is by condition and not by a fixed number of frames.
 */
#include "content/scenes/MenuScene.h"
#include "content/scenes/Track_Scenes.h"
#include "content/tracks/TrackData.h"
#include "content/tracks/TrackSpline.h"
#include "game/core/tween/Tween.h"
#include "game/core/ui/WindowManager.h"
#include "game/menus/CustomRacePresenter.h"
#include "game/menus/RaceDataTrackInfo.h"
#include "game/menus/TournamentListView.h"
#include "game/menus/TournamentWindowPresenter.h"
#include "game/models/application/Tournament.h"
#include "game/online/HttpHandler.h"
#include "game/online/SelectedRace.h"
#include "game/online/SelectedTournament.h"
#include "game/online/TournamentDBData.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/HttpPumpSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Transform.h"
#include "runtime/platform/DateTime.h"
#include "runtime/platform/HttpClient.h"
#include "runtime/platform/Paths.h"
#include "runtime/platform/PlayerPrefs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RecyclingList.h"
#include "runtime/ui/Text.h"
#include "tests/game/menus/MenuProbe.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <tuple>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Runtime;
using Hollowpine::Core::UI::WindowManager;
using Montaro::Models::Application::Tournament;
using Montaro::Models::Application::TournamentDBData;

namespace
{
std::string Iso(DateTime t)
{
    return t.ToIso8601();
}

// A tournament record as the server sends it, running from `from` to `to` seconds from now.
std::string TournamentJson(uint32_t id, const std::string& name, double from, double to, int track,
                           int raceCount = 0, const std::string& pwd = "")
{
    // The clock is read once, so From and To lie exactly the asked number of seconds apart. A
    // record with a code is marked private, one without it public.
    const DateTime now = DateTime::UtcNow();
    return "{\"Id\":" + std::to_string(id) + ",\"Name\":\"" + name + "\",\"From\":\"" +
           Iso(now.AddSeconds(from)) + "\",\"To\":\"" + Iso(now.AddSeconds(to)) +
           "\",\"RaceCount\":" + std::to_string(raceCount) +
           ",\"Owner\":{\"Id\":7,\"Username\":\"Ann\",\"created\":\"2026-01-01T00:00:00Z\",\"Avatar\":0}" +
           ",\"TrackId\":" + std::to_string(track) + ",\"Pwd\":\"" + pwd +
           "\",\"IsPublic\":" + (pwd.empty() ? "true" : "false") +
           ",\"DeepLink\":\"montaro://tournament?tournamentPwd=" + pwd + "\",\"LapCount\":3}";
}

// Failures carry the JSON content type too, although a body such as "down" is not JSON.
TestSupport::ScriptedResponse Reply(std::string body, int status = 200)
{
    TestSupport::ScriptedResponse response;
    response.Status = status;
    response.Reason = status == 200 ? "OK" : "Failed";
    response.Headers = {{"Content-Type", "application/json"}};
    response.Body = std::move(body);
    return response;
}

// The menu scene headless against a scripted server that answers by path; the welcome window is
// already seen so the main menu stays focused.
class TournamentWindowsTest : public ::testing::Test
{
protected:
    TournamentWindowsTest()
    {
        Paths::SetResourcesPath(TestSupport::SourceDir() / "content");
        Paths::SetPersistentDataPath(data.Path());
        PlayerPrefs::UseDefaultFile(data.Path() / "prefs.json");
        PlayerPrefs::Default().SetInt("welcome_window_shown", 1);
        RegisterMenuScene();
        // The server is a member and so already exists here. The address and the token are static
        // state of HttpHandler, so both are set afresh for each test.
        HttpHandler::SetServer(server.BaseUrl() + "/api/");
        HttpHandler::ResetJWTToken();
        server.SetHandler(
            [this](const TestSupport::RecordedRequest& request)
            {
                // The test can change an answer while the server is replying, so both sides take
                // the mutex. Answers match by prefix in the sorted order of the map, and the first
                // match wins; "GetTournament?id=91" includes the query and so does not catch
                // "GetTournamentWithSecret". A path without an answer gets 404.
                std::lock_guard lock(mutex);
                for (const auto& [path, response] : answers)
                    if (request.Target.rfind(path, 0) == 0)
                        return response;
                return Reply("not scripted", 404);
            });
        // Quiet defaults, so a test only scripts what it is about: no public tournaments, an empty
        // leaderboard and no finished races.
        Answer("/api/Tournament/GetPublicTournaments", Reply("[]"));
        Answer("/api/GhostRace/TopForTournament", Reply("[]"));
        Answer("/api/GhostRace/FinishedRaceCount", Reply(R"({"Count":0})"));
    }
    ~TournamentWindowsTest() override
    {
        // The engine goes first so that no more frames send requests. The server has to stop
        // before the members are destroyed, because its handler uses answers and mutex, which are
        // declared after it and so go before it.
        engine.reset();
        server.Stop();
        Paths::ResetOverrides();
    }

    // Replaces an earlier answer for the same path, which is how a retry gets a different reply
    // from the first attempt.
    void Answer(const std::string& path, TestSupport::ScriptedResponse response)
    {
        std::lock_guard lock(mutex);
        answers[path] = std::move(response);
    }
    // Matches by prefix as the handler does, so a path given without its query finds the requests
    // with any query.
    std::vector<TestSupport::RecordedRequest> RequestsTo(const std::string& path) const
    {
        std::vector<TestSupport::RecordedRequest> found;
        for (const auto& request : server.Requests())
            if (request.Target.rfind(path, 0) == 0)
                found.push_back(request);
        return found;
    }

    void Start()
    {
        engine = std::make_unique<Engine>(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
        // Replies are delivered once a frame, as the program does.
        engine->AddSystem<HttpPumpSystem>(&HttpHandler::Client);
        ASSERT_TRUE(SceneManager::LoadScene(MenuSceneName));
        for (int frame = 0; frame < 120 && Focused() != "MainMenuWindow"; ++frame)
            engine->Step();
        ASSERT_EQ(Focused(), "MainMenuWindow");
    }
    // Frames until the condition holds; the server answers in real time.
    bool RunUntil(const std::function<bool()>& done)
    {
        // The limit of ten seconds is real time, so a reply that does not come ends the wait. The
        // condition is tested after each step, and the short sleep leaves the server time to work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            engine->Step();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Frames until no request has been in flight for a while (answers may send further requests).
    void Settle()
    {
        // Counts frames in a row without an active request and starts again at 0 when one appears.
        // Ten are asked for because a reply may send the next request only a frame later.
        int quiet = 0;
        RunUntil(
            [&]
            {
                quiet = HttpHandler::Client().ActiveCount() == 0 ? quiet + 1 : 0;
                return quiet >= 10;
            });
    }

    static std::string Focused() { return MenuProbe::Focused(); }
    template <class T> static T* Visible(const std::string& name) { return MenuProbe::Visible<T>(name); }
    static std::string VisibleText(const std::string& name)
    {
        UI::Text* text = Visible<UI::Text>(name);
        // "<hidden>" keeps a text that is not visible apart from one that is visible but empty.
        return text ? text->GetText() : "<hidden>";
    }
    void Click(const std::string& name)
    {
        UI::Button* button = Visible<UI::Button>(name);
        ASSERT_NE(button, nullptr) << name << " is not visible";
        // The click is raised on the event itself, so the lock is checked here first; a player
        // could not press a locked button.
        ASSERT_TRUE(button->IsInteractable()) << name << " is locked";
        button->onClick.Raise();
        engine->Step();
    }
    static TournamentListView& List()
    {
        TournamentListView* list = SceneManager::FindObjectsOfType<TournamentListView>().front();
        return *list;
    }
    // What a row of the tournament list shows, place by place: a tournament's name, "+" for the
    // create button, "spacer", or "" for a hidden place.
    static std::vector<std::string> Row(int row)
    {
        // Row indices are those of the recycling list, counted from 0 and including the create and
        // spacer rows.
        GameObject* cell = nullptr;
        for (UI::RecyclingList* list : SceneManager::FindObjectsOfType<UI::RecyclingList>())
            if (list->GetGameObject().Name() == "TournamentList")
                cell = list->CellForRow(row);
        if (!cell)
            return {"<no row>"};
        std::vector<std::string> places;
        for (size_t i = 0; i < cell->GetTransform().ChildCount(); ++i)
        {
            GameObject& go = cell->GetTransform().GetChild(i).GetGameObject();
            // Places appear in child order. A hidden tournament entry still adds "", while a
            // hidden create button or spacer adds nothing, so a row with one tournament and the
            // button reads {"Soon Cup", "", "+"}.
            if (go.Name() == "TournamentEntry")
            {
                Transform* name = go.GetTransform().Find("ExtendedRaceCard/TournamentPart/TournamentName");
                places.push_back(
                    go.ActiveSelf() && name ? name->GetGameObject().GetComponent<UI::Text>()->GetText() : "");
            }
            else if (go.Name() == "CreateTournament" && go.ActiveSelf())
                places.push_back("+");
            else if (go.Name() == "Spacer" && go.ActiveSelf())
                places.push_back("spacer");
        }
        return places;
    }
    void OpenTournaments()
    {
        Click("Tournaments");
        ASSERT_EQ(Focused(), "TournamentWindow");
        Settle();
    }

    TestSupport::TempDir data;
    TestSupport::LocalHttpServer server;
    std::mutex mutex;
    std::map<std::string, TestSupport::ScriptedResponse> answers;
    // Collects log messages for the whole test, so a test can also prove that a code was not
    // written at any point.
    ScopedLogCapture log;
    std::unique_ptr<Engine> engine;
};
} // namespace

TEST_F(TournamentWindowsTest, PublicTournamentsAreOrderedByStatusBesideTheCreateButton)
{
    // The reply lists expired, waiting and active in that order, so the rows below can only come
    // out right if the menu sorts them.
    Answer("/api/Tournament/GetPublicTournaments",
           Reply("[" + TournamentJson(11, "Old Cup", -7200, -60, 1) + "," +
                 TournamentJson(12, "Soon Cup", 3600, 7200, 3) + "," +
                 TournamentJson(13, "Live Cup", -12000, 2430, 5) + "]"));
    Start();
    OpenTournaments();

    // One row for the waiting tournament and the create button, one for the other two, and one for
    // the spacer.
    EXPECT_EQ(List().NumberOfCells(), 3);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Soon Cup", "", "+"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"Live Cup", "Old Cup"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>{"", "", "spacer"}));
    EXPECT_EQ(VisibleText("PublicState"), "<hidden>");
    EXPECT_EQ(Visible<UI::Button>("Retry"), nullptr);

    // Each card's status, and its track's real length and ground.
    std::vector<std::string> statuses, lengths, grounds;
    for (UI::Text* text : SceneManager::FindObjectsOfType<UI::Text>())
    {
        if (!text->GetGameObject().ActiveInHierarchy())
            continue;
        const std::string& name = text->GetGameObject().Name();
        if (name == "TournamentStatus")
            statuses.push_back(text->GetText());
        else if (name == "RaceLength")
            lengths.push_back(text->GetText());
        else if (name == "RaceMaterial")
            grounds.push_back(text->GetText());
    }
    // The order in which the texts are found does not matter here, so they are sorted. Live Cup
    // ends in 2430 s, which is 40.5 minutes, and the spare half minute keeps "40 m" true while the
    // test runs.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<std::string>{"40 m", "Expired", "Waiting"}));
    ASSERT_EQ(lengths.size(), 3u);
    for (const char* scene : {"Track_Harbour", "Track_Canyon", "Track_Ridge"})
    {
        const std::shared_ptr<const TrackData> track = TrackDataForScene(scene);
        ASSERT_NE(track, nullptr) << scene;
        // The expected length is worked out from the track's own points, so the test holds when a
        // track is reshaped.
        const std::string length =
            RaceDataTexts::Length(TrackSpline(track->Points, track->SampleSpacing).Length());
        EXPECT_NE(std::find(lengths.begin(), lengths.end(), length), lengths.end()) << scene << " " << length;
        // Without this, tracks with no length on both sides would match each other and pass.
        EXPECT_NE(length, "0 m");
    }
    EXPECT_EQ(grounds, (std::vector<std::string>(3, "Asphalt ")));
}

TEST_F(TournamentWindowsTest, NoTournamentsLeaveTheCreateButtonAndTheSpacer)
{
    Start();
    OpenTournaments();
    EXPECT_EQ(List().NumberOfCells(), 2);
    EXPECT_EQ(Row(0), (std::vector<std::string>{"", "", "+"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"", "", "spacer"}));
    // An empty list is a successful answer: it has its own text and offers no retry.
    EXPECT_EQ(VisibleText("PublicState"), TournamentWindowPresenter::EmptyText);
    EXPECT_EQ(Visible<UI::Button>("Retry"), nullptr);

    Click("CreateTournament");
    EXPECT_EQ(Focused(), "CreateTournamentWindow");
}

TEST_F(TournamentWindowsTest, AFailedPublicListSaysSoUntilRetryLoadsIt)
{
    Answer("/api/Tournament/GetPublicTournaments", Reply("down", 503));
    Start();
    OpenTournaments();
    EXPECT_EQ(VisibleText("PublicState"), TournamentWindowPresenter::FailedText);
    // The create button stays usable although the public list could not be loaded.
    EXPECT_EQ(Row(0), (std::vector<std::string>{"", "", "+"}));

    // The answer has to change before the click, since Retry sends the request again.
    Answer("/api/Tournament/GetPublicTournaments",
           Reply("[" + TournamentJson(21, "Back Cup", -60, 3600, 2) + "]"));
    Click("Retry");
    Settle();
    EXPECT_EQ(Row(0), (std::vector<std::string>{"Back Cup", "", "+"}));
    EXPECT_EQ(VisibleText("PublicState"), "<hidden>");
    EXPECT_EQ(Visible<UI::Button>("Retry"), nullptr);
}

TEST_F(TournamentWindowsTest, PrivateTournamentsComeFromTheStoreAndLeaveRemovesThem)
{
    {
        // Filled before the menu starts, so the window has to read the tournaments from storage.
        // The block releases this copy of the store before the menu runs.
        auto store = TournamentDBData::Load();
        for (auto [id, name, track] :
             {std::tuple{31u, "Mine A", 1u}, {32u, "Mine B", 2u}, {33u, "Lost", 999u}})
        {
            auto t = std::make_shared<Tournament>();
            t->Id = id;
            t->Name = name;
            t->TrackId = track;
            t->From = DateTime::UtcNow().AddSeconds(-60);
            t->To = DateTime::UtcNow().AddSeconds(7200);
            store->AddTournament(t, TournamentDBData::TournamentKind::Private, true);
        }
    }
    Start();
    OpenTournaments();
    // The one whose track the catalogue does not know is left out and logged.
    EXPECT_EQ(List().NumberOfCells(), 3);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Mine A", "Mine B"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Race id not found in catalog!"));
    ASSERT_NE(Visible<UI::Button>("Leave"), nullptr);

    Click("Leave");
    Settle();
    // The first visible Leave button belongs to Mine A. Mine B then moves up into its place.
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Mine B", ""}));
    std::vector<uint32_t> stored;
    const std::shared_ptr<TournamentDBData> reloaded = TournamentDBData::Load();
    for (const auto& t : reloaded->GetPrivate())
        stored.push_back(t->Id);
    // 33 is still stored: a tournament on an unknown track is hidden from the list but not
    // deleted.
    EXPECT_EQ(stored, (std::vector<uint32_t>{32u, 33u}));
}

TEST_F(TournamentWindowsTest, CreatingWithTheDefaultsSendsADayThreeLapsNoRaceLimitInUtc)
{
    const char* oldTz = std::getenv("TZ");
    // The value is copied because setenv may overwrite what getenv points to. Afterwards oldTz
    // only tells whether TZ was set at all.
    const std::string savedTz = oldTz ? oldTz : "";
    // The sign in a POSIX zone counts hours west of UTC, so -2 lies to the east, and tzset makes
    // the change take effect.
    setenv("TZ", "XYZ-2", 1); // two hours ahead of UTC
    tzset();

    // The reply is a JSON string, quotes included. The menu then asks for the new tournament by
    // that code, which the second answer serves.
    Answer("/api/Tournament/CreateTournament", Reply(R"("NEWCODE")"));
    Answer("/api/Tournament/GetTournamentWithSecret",
           Reply(TournamentJson(41, "Friday Cup", -5, 86400, 1, 0, "NEWCODE")));
    Start();
    OpenTournaments();
    Click("CreateTournament");
    ASSERT_EQ(Focused(), "CreateTournamentWindow");
    // A choice left from an earlier opening does not stay.
    Click("Laps5");
    Click("Back");
    Click("CreateTournament");
    Visible<UI::InputField>("TournamentName")->SetText("Friday Cup");
    const DateTime before = DateTime::UtcNow();
    Click("Create");
    Settle();

    const auto created = RequestsTo("/api/Tournament/CreateTournament");
    ASSERT_EQ(created.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(created[0].Body);
    EXPECT_EQ(body["Name"], "Friday Cup");
    EXPECT_EQ(body["RaceCount"], 0);
    // Three is the default. The 5 chosen before Back would show up here if the window kept its
    // earlier state.
    EXPECT_EQ(body["LapCount"], 3);
    // A local wall clock time sent as UTC would be 7200 s off, far outside the 30 s allowed below
    // for a slow run.
    const DateTime from = *DateTime::ParseIso8601(body["From"].get<std::string>());
    const DateTime to = *DateTime::ParseIso8601(body["To"].get<std::string>());
    EXPECT_NEAR(to.SecondsSince(from), 24 * 3600.0, 1.0);
    // Sent as the UTC instant of now, not the local wall clock two hours on.
    EXPECT_NEAR(from.SecondsSince(before), 0.0, 30.0);

    // The code from the first reply is sent back exactly once to fetch the full record.
    EXPECT_EQ(RequestsTo("/api/Tournament/GetTournamentWithSecret?secret=NEWCODE").size(), 1u);
    EXPECT_EQ(Focused(), "CustomRaceWindow");
    ASSERT_EQ(TournamentDBData::Load()->GetPrivate().size(), 1u);
    EXPECT_EQ(Montaro::Models::Application::SelectedTournament::SelectedTournamentData()->Id, 41u);
    EXPECT_FALSE(log.Contains("NEWCODE"));
    // Back from the custom race window: the tournament window, with the new one in the private list.
    Click("Back");
    Settle();
    EXPECT_EQ(Focused(), "TournamentWindow");
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Friday Cup", ""}));

    // TZ belongs to the whole process, so it is put back for later tests. If there was none it is
    // removed, because an empty value is not the same as no value.
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(TournamentWindowsTest, JoiningByCodeIgnoresAnEmptyCodeAndShakesAtAWrongOne)
{
    // Only this code is scripted, so any other gets the 404 of an unscripted path.
    Answer("/api/Tournament/GetTournamentWithSecret?secret=GOOD",
           Reply(TournamentJson(51, "Club Cup", -60, 3600, 2, 0, "GOOD")));
    Start();
    OpenTournaments();
    Click("FindTournament");
    ASSERT_EQ(Focused(), "JoinTournamentWindow");

    Click("Go");
    Settle();
    // An empty code is stopped in the menu: no request goes out and the window stays open.
    EXPECT_TRUE(RequestsTo("/api/Tournament/GetTournamentWithSecret").empty());
    EXPECT_EQ(Focused(), "JoinTournamentWindow");

    using Hollowpine::Core::Tween2::TweenState;
    auto* shake = Visible<UI::InputField>("TournamentCode")
                      ->GetGameObject()
                      .GetComponent<Hollowpine::Core::Tween2::Tween>();
    ASSERT_NE(shake, nullptr);
    // Two states count as not playing, so both have to be ruled out.
    const auto playing = [shake]
    { return shake->State() != TweenState::Stop && shake->State() != TweenState::Stopped; };
    EXPECT_FALSE(playing());
    Visible<UI::InputField>("TournamentCode")->SetText("WRONG");
    Click("Go");
    // Waits for the shake itself and not with Settle, whose quiet frames could run past the end of
    // a short animation.
    EXPECT_TRUE(RunUntil(playing));
    EXPECT_EQ(Focused(), "JoinTournamentWindow");
    // The wrong code stays in the field and Go is usable again, so the player can correct it and
    // retry.
    EXPECT_EQ(Visible<UI::InputField>("TournamentCode")->GetText(), "WRONG");
    EXPECT_TRUE(Visible<UI::Button>("Go")->IsInteractable());
    EXPECT_TRUE(TournamentDBData::Load()->GetPrivate().empty());

    Visible<UI::InputField>("TournamentCode")->SetText("GOOD");
    Click("Go");
    Settle();
    EXPECT_EQ(Focused(), "TournamentWindow");
    EXPECT_EQ(Row(2), (std::vector<std::string>{"Club Cup", ""}));
    EXPECT_FALSE(log.Contains("GOOD"));
}

TEST_F(TournamentWindowsTest, TheRaceButtonCountsTheRacesOfALimitedTournament)
{
    Answer("/api/GhostRace/FinishedRaceCount", Reply(R"({"Count":2})"));
    Start();
    auto t = std::make_shared<Tournament>();
    t->Id = 61;
    t->Name = "Five Races";
    t->RaceCount = 5;
    t->TrackId = 3;
    t->From = DateTime::UtcNow().AddSeconds(-60);
    t->To = DateTime::UtcNow().AddSeconds(7200);
    // Track and tournament are selected before the window opens, because it shows what is selected
    // at that time.
    Montaro::Models::Application::SelectedRace::Select(3);
    Montaro::Models::Application::SelectedTournament::Select(t);
    SceneManager::FindObjectsOfType<CustomRacePresenter>().front()->OpenWindow();
    engine->Step();
    ASSERT_EQ(Focused(), "CustomRaceWindow");
    EXPECT_EQ(VisibleText("WindowName"), "FIVE RACES");
    // Locked until the count is known.
    EXPECT_FALSE(Visible<UI::Button>("Race")->IsInteractable());
    Settle();
    EXPECT_EQ(Visible<UI::Button>("Race")
                  ->GetTransform()
                  .Find("Caption")
                  ->GetGameObject()
                  .GetComponent<UI::Text>()
                  ->GetText(),
              "race (2/5)");
    EXPECT_TRUE(Visible<UI::Button>("Race")->IsInteractable());
    // The end was set two hours ahead and a moment has passed since, so slightly less than 2 h is
    // left and is cut to "1 h".
    EXPECT_EQ(VisibleText("TournamentStatus"), "1 h");
    EXPECT_EQ(Visible<UI::Button>("ChangeRace"), nullptr); // a tournament's track is fixed
}

TEST_F(TournamentWindowsTest, FailedLeaderboardAndCountShowTheirStateAndRetry)
{
    Answer("/api/GhostRace/TopForTournament", Reply("down", 503));
    Answer("/api/GhostRace/FinishedRaceCount", Reply("down", 503));
    Start();
    // The global tournament: no count to wait for.
    Click("CustomRace");
    ASSERT_EQ(Focused(), "CustomRaceWindow");
    Settle();
    EXPECT_EQ(VisibleText("WindowName"), "CUSTOM RACE");
    EXPECT_EQ(VisibleText("Status"), CustomRacePresenter::LeaderboardFailedText);
    // The count is scripted to fail as well, but the global tournament has no race limit, so Race
    // is not held back by it.
    EXPECT_TRUE(Visible<UI::Button>("Race")->IsInteractable());
    ASSERT_NE(Visible<UI::Button>("Retry"), nullptr);
    EXPECT_NE(Visible<UI::Button>("ChangeRace"), nullptr);

    // Only the leaderboard recovers here; the count keeps failing for the second half of the test.
    Answer("/api/GhostRace/TopForTournament",
           Reply(R"([{"User":{"Id":7,"Username":"Ann","Avatar":0},"RaceTime":65432}])"));
    Click("Retry");
    Settle();
    EXPECT_EQ(VisibleText("Status"), "<hidden>");
    EXPECT_EQ(VisibleText("Driver"), "Ann");
    EXPECT_EQ(Visible<UI::Button>("Retry"), nullptr);

    // A real tournament whose count cannot be read: said so, and raced by its status alone.
    auto t = std::make_shared<Tournament>();
    t->Id = 71;
    t->Name = "Counted";
    // A limit makes the window ask for the finished races, and that request still gets 503.
    t->RaceCount = 3;
    t->TrackId = 1;
    t->From = DateTime::UtcNow().AddSeconds(-60);
    t->To = DateTime::UtcNow().AddSeconds(630);
    Montaro::Models::Application::SelectedTournament::Select(t);
    // The window is already open, so Refresh makes it take up the new selection.
    SceneManager::FindObjectsOfType<CustomRacePresenter>().front()->Refresh();
    Settle();
    EXPECT_EQ(VisibleText("RaceState"), CustomRacePresenter::CountFailedText);
    EXPECT_TRUE(Visible<UI::Button>("Race")->IsInteractable());
    // The leaderboard loads by now, so this Retry is there for the count.
    EXPECT_NE(Visible<UI::Button>("Retry"), nullptr);
    // 630 s is 10.5 minutes, which leaves half a minute for the test to run before the text would
    // change.
    EXPECT_EQ(VisibleText("TournamentStatus"), "10 m");
}

TEST_F(TournamentWindowsTest, SharingHeadlessSaysTheLinkCouldNotBeCopiedAndLogsNoCode)
{
    Start();
    auto t = std::make_shared<Tournament>();
    t->Id = 81;
    t->Name = "Shared";
    t->TrackId = 2;
    t->Pwd = "SECRETCODE";
    t->DeepLink = "montaro://tournament?tournamentPwd=SECRETCODE";
    t->From = DateTime::UtcNow().AddSeconds(-60);
    t->To = DateTime::UtcNow().AddSeconds(600);
    Montaro::Models::Application::SelectedRace::Select(2);
    Montaro::Models::Application::SelectedTournament::Select(t);
    SceneManager::FindObjectsOfType<CustomRacePresenter>().front()->OpenWindow();
    Settle();
    Click("Share");
    // Searching only at position 0 makes this a test for the beginning, so the notice may carry
    // more text after it.
    EXPECT_EQ(VisibleText("Notice").rfind(CustomRacePresenter::NotCopiedText, 0), 0u)
        << VisibleText("Notice");
    EXPECT_FALSE(log.Contains("SECRETCODE"));
    // Runs half a second of frames past the time the notice is shown.
    engine->RunFrames(static_cast<int64_t>((CustomRaceWindowView::NoticeSeconds + 0.5f) * 60));
    EXPECT_EQ(VisibleText("Notice"), "<hidden>");
}

TEST_F(TournamentWindowsTest, APublicEntryOpensItsCustomRaceWindowWithoutBeingKept)
{
    Answer("/api/Tournament/GetPublicTournaments",
           Reply("[" + TournamentJson(91, "Open Cup", -60, 3600, 4) + "]"));
    // The entry is fetched again by its ID when it is opened, so the single record needs an answer
    // of its own.
    Answer("/api/Tournament/GetTournament?id=91", Reply(TournamentJson(91, "Open Cup", -60, 3600, 4)));
    Start();
    OpenTournaments();
    // The hidden second entry of the row has the same object name, but only visible ones are
    // found, so this clicks Open Cup.
    Click("TournamentEntry");
    Settle();
    EXPECT_EQ(RequestsTo("/api/Tournament/GetTournament?id=91").size(), 1u);
    EXPECT_EQ(Focused(), "CustomRaceWindow");
    EXPECT_EQ(VisibleText("WindowName"), "OPEN CUP");
    EXPECT_EQ(VisibleText("RaceName"), "Canyon Switchback");
    // Opening a public tournament only selects it; the private list stays empty.
    EXPECT_TRUE(TournamentDBData::Load()->GetPrivate().empty());
}
