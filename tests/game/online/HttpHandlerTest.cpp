/*
 * Exercises HttpHandler against a scripted local server: headers, request bodies, callbacks, typed
 * replies, size limit and retries. A test queues replies, starts a request with HttpHandler and
 * passes it to Finish, then inspects what the server recorded and what the callbacks stored.
 * Outcome collects the callback results for plain calls, while typed calls use lambdas. Server,
 * Log and Finish come from the LocalServerTest base.
 */
#include "game/online/HttpHandler.h"
#include "game/models/dto/LoginUser.h"
#include "game/models/dto/TournamentCreate.h"
#include "runtime/core/Log.h"
#include "runtime/platform/HttpClient.h"
#include "tests/game/online/LocalServerTest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PumpUntil.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

using Montaro::Models::DTO::LoginUser;
using Montaro::Models::DTO::OrderedJson;
using TestSupport::LocalHttpServer;
using TestSupport::RecordedRequest;
using TestSupport::ScriptedResponse;

namespace
{
// Counts the calls of both callbacks and keeps their last arguments. The callbacks hold a pointer
// to this object, so it must stay in place until the request has finished. Code starts at -1 to
// tell "never failed" from 0, the code reported for failures without an HTTP status.
struct Outcome
{
    int Successes = 0;
    std::string Body;
    int Failures = 0;
    int Code = -1;
    std::string Message;

    HttpHandler::SuccessCallback Success()
    {
        return [this](const std::string& body)
        {
            ++Successes;
            Body = body;
        };
    }
    HttpHandler::FailedCallback Failed()
    {
        return [this](int code, const std::string& message)
        {
            ++Failures;
            Code = code;
            Message = message;
        };
    }
};

class HttpHandlerTest : public LocalServerTest
{
protected:
    // Our headers in the order they arrived, leaving out what the HTTP client adds itself.
    static std::vector<std::pair<std::string, std::string>> OwnHeaders(const RecordedRequest& request)
    {
        // Names are matched with exact case. The result keeps repeated names and arrival order,
        // which a map would lose.
        static const std::set<std::string> ClientOwn = {"Host", "Content-Length", "Expect", "User-Agent",
                                                        "Accept-Encoding"};
        std::vector<std::pair<std::string, std::string>> own;
        for (const auto& header : request.Headers)
            if (!ClientOwn.contains(header.first))
                own.push_back(header);
        return own;
    }
};

// Expected on each request whose headers are checked, in this order. Note that "Content-Type" here
// and the "Content-type" added for JSON posts differ in case and arrive as two entries.
const std::vector<std::pair<std::string, std::string>> Fixed = {
    {"Accept", "application/octet-stream, application/json, image/*"},
    {"Content-Type", "application/json; charset=utf-8"},
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
    {"Access-Control-Allow-Origin", "*"},
    {"Access-Control-Allow-Headers", "Accept, X-Access-Token, X-Application-Name, X-Request-Sent-Time, "
                                     "Content-Type, Access-Control-Allow-Origin"},
};

// Takes the first list by value, so callers can pass a braced list and the copy can be extended
// without touching Fixed.
std::vector<std::pair<std::string, std::string>>
Concat(std::vector<std::pair<std::string, std::string>> a,
       const std::vector<std::pair<std::string, std::string>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST_F(HttpHandlerTest, SendsHeadersInOrderAndTheTokenOnlyAfterSignIn)
{
    Outcome before;
    Finish(HttpHandler::Get(HttpHandler::GetServerUrl("User/getUserInfo?UserID=1"), before.Success(),
                            before.Failed(), {{"X-Extra", "1"}}));
    // The token is stored for later requests rather than passed to each call, so the first request
    // above went out without it.
    HttpHandler::SetJWTToken("abc.def");
    Outcome after;
    Finish(HttpHandler::Get(HttpHandler::GetServerUrl("User/getUserInfo?UserID=1"), after.Success(),
                            after.Failed(), {{"X-Extra", "2"}}));
    Outcome unauthorised;
    // The final false leaves the Authorization header out even though a token is now set.
    Finish(HttpHandler::PostJson(HttpHandler::GetServerUrl("Open"), std::nullopt, unauthorised.Success(),
                                 unauthorised.Failed(), {}, false));

    const auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].Method, "GET");
    EXPECT_EQ(requests[0].Target, "/api/User/getUserInfo?UserID=1");
    EXPECT_EQ(OwnHeaders(requests[0]), Concat({{"X-Extra", "1"}}, Fixed));
    // The caller's own headers come first, then Authorization, then the fixed ones. A JSON post
    // adds its content type after all of them.
    EXPECT_EQ(OwnHeaders(requests[1]),
              Concat({{"X-Extra", "2"}, {"Authorization", "Bearer abc.def"}}, Fixed));
    EXPECT_EQ(OwnHeaders(requests[2]), Concat(Fixed, {{"Content-type", "application/json"}}));
    EXPECT_EQ(before.Successes + after.Successes + unauthorised.Successes, 3);
}

TEST_F(HttpHandlerTest, JsonPostSendsTheRecordOrAnEmptyBody)
{
    Outcome withData;
    // The dates are milliseconds since 1970, so 0 and 1000 appear in the body as 00:00:00Z and
    // 00:00:01Z.
    const Montaro::Models::DTO::TournamentCreate create{"Cup",
                                                        Runtime::DateTime::FromUnixMilliseconds(0),
                                                        Runtime::DateTime::FromUnixMilliseconds(1000),
                                                        2,
                                                        3,
                                                        4};
    Finish(HttpHandler::PostJson(HttpHandler::GetServerUrl("Tournament/CreateTournament"),
                                 OrderedJson(create), withData.Success(), withData.Failed()));
    Outcome empty;
    Finish(HttpHandler::PostJson(HttpHandler::GetServerUrl("GhostRace"), std::nullopt, empty.Success(),
                                 empty.Failed()));
    const auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string json = R"({"Name":"Cup","From":"1970-01-01T00:00:00Z","To":"1970-01-01T00:00:01Z",)"
                             R"("RaceCount":2,"TrackId":3,"LapCount":4})";
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Body, json);
    // The JSON text is also logged at Info level, exactly as sent.
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Info, "json = " + json));
    // With no record the body is empty, not "null" or "{}", yet the JSON content type is still
    // sent.
    EXPECT_EQ(requests[1].Body, "");
    EXPECT_EQ(OwnHeaders(requests[1]), Concat(Fixed, {{"Content-type", "application/json"}}));
    EXPECT_EQ(withData.Successes + empty.Successes, 2);
}

// Success and failure counts must add up to one for each reply, which rules out a missing callback
// as well as a double one.
TEST_F(HttpHandlerTest, MapsEveryCompletionToExactlyOneCallback)
{
    struct Case
    {
        ScriptedResponse Response;
        int Successes;
        int Code;
        std::string Message;
    };
    // 204 and 304 count as successes alongside 200. Failures report the status as the code and
    // join reason and body with " => ", so a 401 with no body still ends in the arrow and a space.
    const Case cases[] = {
        {{200, "OK", {}, "hello"}, 1, -1, ""},
        {{204, "No Content", {}, ""}, 1, -1, ""},
        {{304, "Not Modified", {}, ""}, 1, -1, ""},
        {{404, "Not Found", {}, "no such user"}, 0, 404, "Not Found => no such user"},
        {{500, "Internal Server Error", {}, "boom"}, 0, 500, "Internal Server Error => boom"},
        {{401, "Unauthorized", {}, ""}, 0, 401, "Unauthorized => "},
    };
    for (const Case& c : cases)
    {
        // Each reply is queued before its request starts, so request and reply stay paired through
        // the loop.
        Server.Enqueue(c.Response);
        Outcome outcome;
        Finish(HttpHandler::Get(HttpHandler::GetServerUrl("x"), outcome.Success(), outcome.Failed()));
        SCOPED_TRACE(c.Response.Status);
        EXPECT_EQ(outcome.Successes, c.Successes);
        EXPECT_EQ(outcome.Failures, 1 - c.Successes);
        EXPECT_EQ(outcome.Code, c.Code);
        EXPECT_EQ(outcome.Message, c.Message);
        if (c.Successes == 1)
        {
            EXPECT_EQ(outcome.Body, c.Response.Body);
        }
    }
}

TEST_F(HttpHandlerTest, ConnectionRefusedReportsTheErrorAndLogsIt)
{
    // The address is taken while the server is still running, then used after it has stopped.
    const std::string url = Server.BaseUrl() + "/api/x";
    Server.Stop();
    Outcome outcome;
    Finish(HttpHandler::Get(url, outcome.Success(), outcome.Failed()));
    EXPECT_EQ(outcome.Successes, 0);
    ASSERT_EQ(outcome.Failures, 1);
    EXPECT_EQ(outcome.Code, 0);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this prefix. The size check after it requires some detail to follow.
    EXPECT_EQ(outcome.Message.rfind("Request Finished with Error! ", 0), 0u) << outcome.Message;
    EXPECT_GT(outcome.Message.size(), std::string("Request Finished with Error! ").size());
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error, outcome.Message));
}

TEST_F(HttpHandlerTest, AbortIsReportedWithAWarning)
{
    // The two-second delay keeps the reply pending, so the abort happens while the request is
    // under way.
    Server.Enqueue({200, "OK", {}, "late", std::chrono::milliseconds(2000)});
    Outcome outcome;
    auto request = HttpHandler::Get(HttpHandler::GetServerUrl("slow"), outcome.Success(), outcome.Failed());
    // Nothing moves until the client is pumped, as the game does once per frame.
    TestSupport::PumpUntil([&] { return Server.RequestCount() > 0; },
                           [] { Runtime::HttpClient::Default().Pump(); }, 5.0, std::chrono::milliseconds(2));
    // Confirms that the request reached the server; otherwise the abort would only test one that
    // was never sent.
    ASSERT_EQ(Server.RequestCount(), 1u);
    request->Abort();
    Finish(request);
    EXPECT_EQ(outcome.Successes, 0);
    EXPECT_EQ(outcome.Code, 0);
    EXPECT_EQ(outcome.Message, "Request Aborted!");
    EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Warning, "Request Aborted!"));
}

// A reply that cannot be turned into the record goes to the failure callback with code 0, even
// though its HTTP status is 200. The message names the type that was expected and is logged as an
// error.
TEST_F(HttpHandlerTest, TypedCallsDeliverTheRecordOrFailInsteadOfWaitingForever)
{
    Server.Enqueue({200, "OK", {}, R"({"token":"t1","User":{"Id":5,"Username":"Ann"}})"});
    // This reply breaks off after "User", so it is not valid JSON. The next one is valid, but its
    // token is a number where text is needed.
    Server.Enqueue({200, "OK", {}, R"({"token":"t1", "User": )"});
    Server.Enqueue({200, "OK", {}, R"({"token":7})"});
    std::vector<LoginUser> received;
    std::vector<std::pair<int, std::string>> failures;
    auto onSuccess =
        std::function<void(LoginUser)>([&](LoginUser user) { received.push_back(std::move(user)); });
    auto onFailed = [&](int code, const std::string& message) { failures.emplace_back(code, message); };
    for (int i = 0; i < 3; ++i)
        Finish(HttpHandler::Get<LoginUser>(HttpHandler::GetServerUrl("User/auth"), onSuccess, onFailed));

    // Only the first reply is delivered; the other two must show up in failures, so all three
    // calls are accounted for.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].token, "t1");
    EXPECT_EQ(received[0].User->Username, "Ann");
    ASSERT_EQ(failures.size(), 2u);
    for (const auto& [code, message] : failures)
    {
        EXPECT_EQ(code, 0);
        EXPECT_NE(message.find("LoginUser"), std::string::npos) << message;
        EXPECT_TRUE(Log.Contains(Runtime::LogLevel::Error, message));
        // The body may carry the session token or a join secret: it is never quoted.
        EXPECT_EQ(message.find("t1"), std::string::npos) << message;
    }
}

TEST_F(HttpHandlerTest, TypedListAndStringRepliesNameTheirType)
{
    // The body is a JSON string, quotes included, and the caller receives the text without them.
    Server.Enqueue({200, "OK", {}, R"("s3cr3t")"});
    Server.Enqueue({200, "OK", {}, R"({"not":"a list"})"});
    std::string secret;
    // A null failure callback is accepted here, and a null success callback in the call below,
    // where the reply is an object instead of a list.
    Finish(HttpHandler::PostJson<std::string>(
        HttpHandler::GetServerUrl("Tournament/CreateTournament"), std::nullopt,
        std::function<void(std::string)>([&](std::string s) { secret = s; }), nullptr));
    EXPECT_EQ(secret, "s3cr3t");
    std::string message;
    Finish(HttpHandler::Get<std::vector<LoginUser>>(HttpHandler::GetServerUrl("list"), nullptr,
                                                    [&](int, const std::string& m) { message = m; }));
    EXPECT_NE(message.find("list of LoginUser"), std::string::npos) << message;
    // A successfully read reply must not leave its contents in the log.
    EXPECT_FALSE(Log.Contains("s3cr3t"));
}

TEST_F(HttpHandlerTest, RefusesAResponseBodyOverTheBound)
{
    // One byte over the bound. The status is 200, so the size alone causes the refusal, which is
    // reported like a connection error with code 0.
    Server.Enqueue({200, "OK", {}, std::string(HttpHandler::MaxResponseBytes + 1, 'x')});
    Outcome outcome;
    Finish(HttpHandler::Get(HttpHandler::GetServerUrl("huge"), outcome.Success(), outcome.Failed()));
    EXPECT_EQ(outcome.Successes, 0);
    EXPECT_EQ(outcome.Code, 0);
    EXPECT_EQ(outcome.Message.rfind("Request Finished with Error! ", 0), 0u);
    EXPECT_NE(outcome.Message.find("limit"), std::string::npos) << outcome.Message;
}

// Each case on a fresh server, so the drop hits a new connection rather than a reused one.
TEST_F(HttpHandlerTest, TypedPostRetriesOnceAfterADroppedConnection)
{
    // The last value makes the server drop the connection instead of answering. The second queued
    // reply is there for the repeated attempt.
    Server.Enqueue({200, "OK", {}, "", std::chrono::milliseconds(0), true});
    Server.Enqueue({200, "OK", {}, R"("again")"});
    std::string reply;
    auto typed = HttpHandler::PostJson<std::string>(
        HttpHandler::GetServerUrl("Tournament/CreateTournament"), std::nullopt,
        std::function<void(std::string)>([&](std::string s) { reply = s; }), nullptr);
    Finish(typed);
    EXPECT_TRUE(typed->AllowRetry());
    EXPECT_EQ(reply, "again");
    // Attempts include the first one, so 2 means exactly one retry.
    EXPECT_EQ(typed->Attempts(), 2);
}

TEST_F(HttpHandlerTest, PlainPostAndGetLeaveTheClientDefaultOfNoRetry)
{
    // The same drop as in the typed case, but here the caller sees it as a failure with code 0,
    // because an untyped post is not repeated.
    Server.Enqueue({200, "OK", {}, "", std::chrono::milliseconds(0), true});
    Outcome plain;
    auto request = HttpHandler::PostJson(HttpHandler::GetServerUrl("GhostRace"), std::nullopt,
                                         plain.Success(), plain.Failed());
    Finish(request);
    EXPECT_FALSE(request->AllowRetry());
    EXPECT_EQ(plain.Successes, 0);
    EXPECT_EQ(plain.Failures, 1);
    EXPECT_EQ(plain.Code, 0);
    // Both callbacks may be null. The retry flag is already settled when the call returns, so it
    // can be read before the request finishes.
    auto get = HttpHandler::Get(HttpHandler::GetServerUrl("x"), nullptr, nullptr);
    EXPECT_FALSE(get->AllowRetry());
    Finish(get);
}
