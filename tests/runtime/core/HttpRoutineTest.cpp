/*
 * Checks HTTP requests driven by engine frames: HttpPumpSystem pumps a client during the frame,
 * completion callbacks run from there, and a routine can wait on the request. A local server
 * supplies the responses. The clients are declared before the engine, so they are still alive when
 * it is torn down.
 */
#include "runtime/core/Component.h"
#include "runtime/core/Engine.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/HttpPumpSystem.h"
#include "runtime/core/Routine.h"
#include "runtime/core/SceneManager.h"
#include "runtime/core/Time.h"
#include "runtime/platform/HttpClient.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Runtime;

namespace
{
class Host : public Component
{
};

// Frame numbers start at -1, which no frame has, so a callback that never ran cannot look like one
// that did.
struct Seen
{
    int64_t callbackFrame = -1;
    int64_t resumedFrame = -1;
    std::string body;
};

// The URL is taken by value because the coroutine keeps its own copy across waits. The client and
// `seen` are references and must outlive the routine.
Routine Download(HttpClient& client, std::string url, Seen& seen)
{
    auto req = HttpRequest::Create(HttpMethod::Get, std::move(url),
                                   [&seen](HttpRequest&) { seen.callbackFrame = Time::FrameCount(); });
    client.Send(req);
    co_await Until([&] { return req->IsDone(); });
    seen.resumedFrame = Time::FrameCount();
    seen.body = req->ResponseText();
}
} // namespace

TEST(HttpRoutine, ARoutineWaitsOnTheRequestHandleWhileTheEnginePumps)
{
    TestSupport::LocalHttpServer server;
    server.Enqueue({.Body = "ghost bytes", .Delay = std::chrono::milliseconds(30)});
    HttpClient client;
    Engine engine(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
    engine.AddSystem<HttpPumpSystem>(client);
    Scene& scene = SceneManager::CreateScene("Http");
    Host& host = scene.CreateGameObject("host").AddComponent<Host>();

    Seen seen;
    RoutineHandle handle = host.StartRoutine(Download(client, server.BaseUrl() + "/ghost", seen));
    // Steps the engine until the routine ends, for at most 10 seconds.
    ASSERT_TRUE(TestSupport::PumpUntil([&] { return !handle.IsRunning(); }, [&] { engine.Step(); }, 10.0,
                                       std::chrono::milliseconds(2)));
    EXPECT_EQ(seen.body, "ghost bytes");
    EXPECT_GT(seen.callbackFrame, 1) << "the response took frames, not a blocking call";
    // The callback runs in the frame's pump, and the waiting routine resumes later in that same frame.
    EXPECT_EQ(seen.resumedFrame, seen.callbackFrame);
}

namespace
{
// Read through Current() whenever the pump system asks for its client, so it must point to a
// living client while the engine steps.
HttpClient* CurrentClient = nullptr;
HttpClient& Current()
{
    return *CurrentClient;
}
} // namespace

TEST(HttpRoutine, ThePumpSystemPumpsWhicheverClientItsSourceGivesThisFrame)
{
    TestSupport::LocalHttpServer server;
    server.Enqueue({.Body = "late"});
    HttpClient first;
    HttpClient second;
    CurrentClient = &first;
    Engine engine(EngineOptions{.headless = true, .frameTime = 1.0 / 60.0});
    engine.AddSystem<HttpPumpSystem>(&Current);
    std::string answered;
    second.Send(HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/late",
                                    [&answered](HttpRequest& r) { answered = r.ResponseText(); }));
    // At least 40 ms of frames give the response time to arrive, so an empty answer points to the
    // missing pump and not to a slow reply.
    for (int i = 0; i < 20; ++i)
    {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answered, "") << "the other client is not pumped";
    CurrentClient = &second;
    // Ends as soon as the answer is in; the limit of 2000 frames, at least 4 seconds, keeps a
    // failure from hanging.
    for (int i = 0; i < 2000 && answered.empty(); ++i)
    {
        engine.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(answered, "late");
    CurrentClient = nullptr;
}
