/*
 * Tests HttpClient and HttpRequest over real loopback sockets, with the servers running inside the
 * test process. A typical test queues answers on a LocalHttpServer, builds a request, sets its
 * headers, body or limits, and hands it to Exchange, which drives the client until the request is
 * done. The outcome is then read from two sides: the request's own state and what the server
 * recorded. Callbacks run while the client is pumped, on the pumping thread, so tests that look at
 * intermediate states call Send and Pump themselves. ServingThread lends a thread to an httplib
 * server for redirects, chunked bodies and TLS.
 */
#include "runtime/platform/HttpClient.h"
#include "runtime/platform/Application.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Runtime;
using TestSupport::LocalHttpServer;
using TestSupport::ScriptedResponse;

namespace
{
// Takes a request that is new or already passed to Send, since the tests do both, and returns it
// so that creation and exchange fit in one expression.
std::shared_ptr<HttpRequest> Exchange(HttpClient& client, std::shared_ptr<HttpRequest> request,
                                      double timeout = 10)
{
    // An EXPECT because ASSERT needs a function returning void; after a failure the caller carries
    // on with a request that may be unfinished.
    EXPECT_TRUE(client.RunUntilDone(request, timeout)) << request->Url();
    return request;
}
// Serves an httplib server on a loopback port from its own thread until stopped or gone.
class ServingThread
{
public:
    // Binding happens on the caller's thread, so the port is known before the serving thread
    // starts. The server is held by reference and must outlive this object, which the tests ensure
    // by declaring it first.
    explicit ServingThread(httplib::Server& server)
        : _server(server), _port(server.bind_to_any_port("127.0.0.1"))
    {
        // A failed bind leaves _thread empty; Port() then returns zero or less, which callers
        // check with ASSERT_GT.
        if (_port <= 0)
            return;
        // The lambda captures this, so the object must stay where it is until the join; a copy
        // would not be the one the thread uses.
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits until the listen loop reports itself running, so that a Stop right after
        // construction reaches a running server. Stopping too early could leave join waiting on a
        // loop that starts afterwards.
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A std::thread destroyed while joinable ends the program, so a test that returns early
    // through an ASSERT still needs this join.
    ~ServingThread() { Stop(); }
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;

    int Port() const { return _port; }
    // Can be called more than once: after the first join the thread is no longer joinable, so the
    // destructor's call returns at once.
    void Stop()
    {
        if (!_thread.joinable())
            return;
        _server.stop();
        _thread.join();
    }

private:
    httplib::Server& _server;
    int _port;
    std::thread _thread;
};
} // namespace

TEST(HttpClient, SendsHeadersInOrderAndReadsTheWholeResponse)
{
    LocalHttpServer server;
    // The unusual reason phrase shows that the text is taken from the response itself, and the
    // repeated Set-Cookie name shows that equal names are not merged.
    server.Enqueue({.Status = 201,
                    .Reason = "Created Nicely",
                    .Headers = {{"X-Trace", "a1"}, {"Set-Cookie", "x=1"}, {"Set-Cookie", "y=2"}},
                    .Body = "{\"id\":5}"});
    HttpClient client;
    int calls = 0;
    std::thread::id callbackThread;
    auto req =
        HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/api/User/auth?LoginType=0&Token=abc%20d",
                            [&](HttpRequest& r)
                            {
                                ++calls;
                                callbackThread = std::this_thread::get_id();
                                // The request must already count as done when its callback runs,
                                // so that the callback can read the result.
                                EXPECT_TRUE(r.IsDone());
                            });
    // X-Extra is added twice with other headers between, so merging, sorting or replacing by name
    // would change the list compared below.
    req->AddHeader("X-Extra", "1");
    req->AddHeader("Authorization", "Bearer t0k3n");
    req->AddHeader("Accept", "application/octet-stream, application/json, image/*");
    req->AddHeader("X-Empty", "");
    req->AddHeader("X-Extra", "2");
    // Sent by hand to see the state between Send and the first pump.
    client.Send(req);
    EXPECT_EQ(req->State(), HttpRequestState::InProgress);
    EXPECT_EQ(calls, 0) << "callbacks run only inside Pump";
    // The request is already under way; the single recorded request below shows that Exchange does
    // not send it a second time.
    Exchange(client, req);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(req->State(), HttpRequestState::Finished);
    EXPECT_TRUE(req->IsSuccess());
    EXPECT_EQ(req->StatusCode(), 201);
    EXPECT_EQ(req->ReasonPhrase(), "Created Nicely");
    EXPECT_EQ(req->ResponseText(), "{\"id\":5}");
    // The server sent X-Trace, so the lookup has to ignore case.
    EXPECT_EQ(req->ResponseHeader("x-trace"), "a1");
    std::vector<std::string> cookies;
    for (const auto& [n, v] : req->ResponseHeaders())
        if (n == "Set-Cookie")
            cookies.push_back(v);
    EXPECT_EQ(cookies, (std::vector<std::string>{"x=1", "y=2"}));
    EXPECT_TRUE(req->ErrorMessage().empty());

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Method, "GET");
    // The query arrives as written: %20 is neither decoded to a space nor escaped again to %2520.
    EXPECT_EQ(seen[0].Target, "/api/User/auth?LoginType=0&Token=abc%20d");
    // Picks out the headers set above, since the client adds others such as User-Agent, and keeps
    // them in arrival order.
    std::vector<std::string> ours;
    for (const auto& [n, v] : seen[0].Headers)
        if (n.starts_with("X-") || n == "Authorization" || n == "Accept")
            ours.push_back(n + "=" + v);
    EXPECT_EQ(ours, (std::vector<std::string>{"X-Extra=1", "Authorization=Bearer t0k3n",
                                              "Accept=application/octet-stream, application/json, image/*",
                                              "X-Empty=", "X-Extra=2"}));
    EXPECT_FALSE(seen[0].Header("Expect"));
}

TEST(HttpClient, UserAgentIsTheApplicationNameUnlessGiven)
{
    // Restores the default name in its destructor, because the name is shared by the whole process
    // and an ASSERT below may return early.
    struct Named
    {
        Named() { EXPECT_TRUE(Application::SetName("agent-test")); }
        ~Named() { (void)Application::SetName(Application::DefaultName); }
    } named;
    LocalHttpServer server;
    server.Enqueue({.Status = 200});
    server.Enqueue({.Status = 200});
    HttpClient client;
    auto plain = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/a", [](HttpRequest&) {});
    client.Send(plain);
    Exchange(client, plain);
    auto own = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/b", [](HttpRequest&) {});
    // A User-Agent given on the request takes the place of the application name.
    own->AddHeader("User-Agent", "probe/2");
    client.Send(own);
    Exchange(client, own);

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    // The result is dereferenced next, so a missing header has to end the test here.
    ASSERT_TRUE(seen[0].Header("User-Agent"));
    EXPECT_EQ(*seen[0].Header("User-Agent"), "agent-test");
    ASSERT_TRUE(seen[1].Header("User-Agent"));
    EXPECT_EQ(*seen[1].Header("User-Agent"), "probe/2");
}

TEST(HttpClient, PostsTheRawBodyWithOnlyTheGivenContentType)
{
    LocalHttpServer server;
    HttpClient client;
    // The length is passed explicitly because the data holds zero bytes; without it the string
    // would stop after two bytes. The 17 bytes are the 16 written out plus the literal's closing
    // zero.
    const std::string binary("\x1f\x8b\x00\xff GhR6 \r\n\0end", 17);
    auto req = HttpRequest::Create(HttpMethod::Post, server.BaseUrl() + "/api/GhostRace");
    // The two names differ only in case, and both must be sent, in this order and without one
    // replacing the other.
    req->AddHeader("Content-Type", "application/json; charset=utf-8");
    req->AddHeader("Content-type", "application/json");
    req->SetBody(binary);
    Exchange(client, req);
    // SetBody is not called: a POST without a body must still announce a length of 0.
    auto empty = HttpRequest::Create(HttpMethod::Post, server.BaseUrl() + "/api/Tournament/CreateTournament");
    Exchange(client, empty);

    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Method, "POST");
    EXPECT_EQ(seen[0].Body, binary);
    EXPECT_EQ(seen[0].HeaderValues("content-type"),
              (std::vector<std::string>{"application/json; charset=utf-8", "application/json"}));
    // With Expect: 100-continue a client holds its body back until the server agrees, which would
    // cost a wait on servers that do not answer it.
    EXPECT_FALSE(seen[0].Header("Expect"));
    EXPECT_EQ(seen[1].Body, "");
    EXPECT_EQ(seen[1].Header("Content-Length"), "0");
    EXPECT_FALSE(seen[1].Header("Content-Type")) << "no form encoding claimed for a raw body";
    EXPECT_EQ(server.ConnectionCount(), 1u) << "the connection is reused";
}

TEST(HttpClient, StatusCodesAndReasonPhrases)
{
    struct Case
    {
        int status;
        const char* sentReason;
        bool success;
        const char* reason;
    };
    // 200, 204 and 304 count as success; 404, 500 and a 302 that cannot be followed do not. The
    // second 404 row sends no phrase and expects the standard one, while 500 keeps the server's
    // own Boom.
    const Case cases[] = {{200, "OK", true, "OK"},
                          {204, "No Content", true, "No Content"},
                          {304, "Not Modified", true, "Not Modified"},
                          {404, "Not Found", false, "Not Found"},
                          {404, "", false, "Not Found"},
                          {500, "Boom", false, "Boom"},
                          {302, "Found", false, "Found"} /* no Location: nothing to follow */};
    LocalHttpServer server;
    HttpClient client;
    for (const auto& c : cases)
    {
        // The 404 rows alone carry a body; HTTP allows none on 204 and 304.
        server.Enqueue(
            {.Status = c.status, .Reason = c.sentReason, .Body = c.status == 404 ? "missing" : ""});
        auto req = Exchange(client, HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/x"));
        // Even a 404 or 500 is a finished exchange: State tells whether an answer arrived,
        // IsSuccess what the answer meant.
        EXPECT_EQ(req->State(), HttpRequestState::Finished) << c.status;
        EXPECT_EQ(req->StatusCode(), c.status);
        EXPECT_EQ(req->IsSuccess(), c.success) << c.status;
        EXPECT_EQ(req->ReasonPhrase(), c.reason) << c.status;
        if (c.status == 404)
        {
            EXPECT_EQ(req->ResponseText(), "missing");
        }
    }
}

TEST(HttpClient, ResponseBodyPastTheLimitFailsTheRequest)
{
    LocalHttpServer server;
    HttpClient client;
    // The outcome must not depend on how the body is cut up. With 1000-byte chunks, four make 4000
    // bytes and the fifth crosses the limit of 4096.
    for (size_t chunk : {size_t(0), size_t(1000)})
    {
        server.Enqueue({.Body = std::string(5000, 'x'), .ChunkSize = chunk});
        auto req = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/big");
        req->SetMaxResponseBytes(4096);
        Exchange(client, req);
        EXPECT_EQ(req->State(), HttpRequestState::Error) << chunk;
        EXPECT_NE(req->ErrorMessage().find("limit of 4096 bytes"), std::string::npos) << req->ErrorMessage();
        // Whatever arrived before the limit was hit is not handed out as a partial body.
        EXPECT_TRUE(req->ResponseBytes().empty());

        // The limit is inclusive: a body of exactly 4096 bytes is accepted. The same client is
        // used, so a failed request must not spoil the next one.
        server.Enqueue({.Body = std::string(4096, 'y'), .ChunkSize = chunk});
        auto fits = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/fits");
        fits->SetMaxResponseBytes(4096);
        Exchange(client, fits);
        EXPECT_TRUE(fits->IsSuccess()) << fits->ErrorMessage();
        EXPECT_EQ(fits->ResponseBytes().size(), 4096u);
    }
}

TEST(HttpClient, TransportFailuresAndTimeouts)
{
    HttpClient client;

    LocalHttpServer slow;
    // The 3 second delay lies well past the request's 0.3 second timeout, while Exchange would
    // wait 10, so the request's own timeout is what ends it.
    slow.SetDefaultResponse({.Body = "late", .Delay = std::chrono::milliseconds(3000)});
    auto timedOut = HttpRequest::Create(HttpMethod::Get, slow.BaseUrl() + "/slow");
    timedOut->SetTimeout(0.3);
    Exchange(client, timedOut);
    EXPECT_EQ(timedOut->State(), HttpRequestState::ProcessingTimedOut) << timedOut->ErrorMessage();
    EXPECT_FALSE(timedOut->ErrorMessage().empty());

    // A port nobody listens on: bind one, learn its number, close it.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0 from the initialiser, which lets the kernel choose a free port;
    // getsockname then reads the choice back into addr.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // Closed before the request is made, so the connection is refused instead of running into a
    // timeout.
    close(fd);
    auto refused = Exchange(
        client, HttpRequest::Create(HttpMethod::Get,
                                    "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"));
    EXPECT_EQ(refused->State(), HttpRequestState::Error);
    EXPECT_FALSE(refused->ErrorMessage().empty());
    // No response arrived, so there is no status to report and the code stays 0.
    EXPECT_EQ(refused->StatusCode(), 0);

    // Other schemes and text that is no URL must end as an ordinary Error, with Exchange still
    // seeing the request complete. The file URL names something that exists on Linux, so a client
    // that read it would be noticed.
    for (const char* url : {"file:///etc/passwd", "not a url", "ftp://127.0.0.1/"})
    {
        auto bad = Exchange(client, HttpRequest::Create(HttpMethod::Get, url));
        EXPECT_EQ(bad->State(), HttpRequestState::Error) << url;
    }
}

TEST(HttpClient, ConnectTimeoutIsToldApartFromProcessingTimeout)
{
    // A listener that never accepts, with its queue full: the kernel drops further SYNs.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A backlog of 0 keeps the queue of waiting connections as short as the kernel allows.
    ASSERT_EQ(listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i)
    {
        // Non-blocking, because connect would otherwise hang on the attempts that the full queue
        // leaves unanswered. Its result is ignored, as a connection still in progress is the
        // normal outcome.
        int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open until the request has ended, so that the fillers go on occupying the queue.
        fillers.push_back(c);
    }
    // Gives the kernel time to place the fillers before the real attempt is made.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    HttpClient client;
    auto req = HttpRequest::Create(HttpMethod::Get,
                                   "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    // The connect limit is the shorter of the two, so it must fire first and decide the state.
    req->SetConnectTimeout(0.3);
    req->SetTimeout(2.0); // bounds the test should the kernel accept after all
    Exchange(client, req);
    for (int c : fillers)
        close(c);
    close(listener);
    EXPECT_EQ(req->State(), HttpRequestState::ConnectionTimedOut)
        << ToString(req->State()) << ": " << req->ErrorMessage();
}

TEST(HttpClient, AbortEndsARequestWithItsCallback)
{
    LocalHttpServer server;
    server.SetDefaultResponse({.Delay = std::chrono::milliseconds(3000)});
    HttpClient client;
    // Collects each reported state, so that a wrong state and a second callback would both show.
    std::vector<HttpRequestState> reported;
    auto req = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/wait",
                                   [&](HttpRequest& r) { reported.push_back(r.State()); });
    client.Send(req);
    // Nothing moves between pumps: pump until the server holds the request.
    TestSupport::PumpUntil([&] { return server.RequestCount() > 0; }, [&] { client.Pump(); }, 5.0,
                           std::chrono::milliseconds(2));
    ASSERT_EQ(server.RequestCount(), 1u) << "the request did not leave";
    // The answer is still about 3 seconds away, so this pump finds the request waiting.
    client.Pump();
    // Abort on a request already sent takes effect at the next Pump, which sets the state and runs
    // the callback; until then IsDone stays false.
    req->Abort();
    EXPECT_FALSE(req->IsDone());
    client.Pump();
    EXPECT_EQ(req->State(), HttpRequestState::Aborted);
    EXPECT_EQ(reported, std::vector<HttpRequestState>{HttpRequestState::Aborted});
    EXPECT_EQ(client.ActiveCount(), 0u);
    // The request has left the active set, so pumping again must not report it a second time.
    client.Pump();
    EXPECT_EQ(reported.size(), 1u) << "reported once";

    // This request was not sent, so there is no pump to wait for and Abort settles it at once.
    auto never = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/never");
    never->Abort();
    EXPECT_EQ(never->State(), HttpRequestState::Aborted);
    EXPECT_TRUE(never->IsDone());
}

TEST(HttpClient, RetriesOnlyWhenAllowed)
{
    for (bool allow : {false, true})
    {
        // A new server for each round: without a retry the queued second answer is left unused and
        // would otherwise be served in the next round.
        LocalHttpServer server;
        server.Enqueue({.DropConnection = true});
        server.Enqueue({.Body = "second try"});
        HttpClient client;
        auto req =
            HttpRequest::Create(HttpMethod::Post, server.BaseUrl() + "/api/Tournament/CreateTournament");
        req->SetBody(std::string_view("{}"));
        // A POST may have taken effect before the connection broke, so repeating it could create
        // something twice; the repeat therefore depends on this flag.
        req->SetAllowRetry(allow);
        Exchange(client, req);
        if (allow)
        {
            EXPECT_TRUE(req->IsSuccess()) << req->ErrorMessage();
            EXPECT_EQ(req->ResponseText(), "second try");
            // The first try is counted too, so 2 means one retry.
            EXPECT_EQ(req->Attempts(), 2);
            EXPECT_EQ(server.RequestCount(), 2u);
        }
        else
        {
            EXPECT_EQ(req->State(), HttpRequestState::Error);
            EXPECT_EQ(req->Attempts(), 1);
            EXPECT_EQ(server.RequestCount(), 1u);
        }
    }
}

TEST(HttpClient, UnsafeHeadersAreRefusedNotSent)
{
    LocalHttpServer server;
    HttpClient client;
    // CR LF would end the header line and turn the rest of the value into a header of its own; a
    // space, a colon or an empty text cannot form a header name. The last value needs its explicit
    // length of 3 to keep the zero byte.
    for (auto [name, value] :
         std::vector<std::pair<std::string, std::string>>{{"X-Name", "a\r\nX-Injected: 1"},
                                                          {"Bad Name", "v"},
                                                          {"X:Colon", "v"},
                                                          {"", "v"},
                                                          {"X-Nul", std::string("a\0b", 3)}})
    {
        auto req = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/");
        // A bad header is not reported here; it appears as the request's Error once the request is
        // exchanged.
        req->AddHeader(name, value);
        Exchange(client, req);
        EXPECT_EQ(req->State(), HttpRequestState::Error) << name;
        EXPECT_NE(req->ErrorMessage().find("invalid header"), std::string::npos);
    }
    // The whole request is refused before any traffic; it is not sent with the bad header left
    // out.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpClient, CallbacksMaySendFollowUpRequests)
{
    LocalHttpServer server;
    // Echoes the target, so that each body tells which request it answers.
    server.SetHandler([](const TestSupport::RecordedRequest& r)
                      { return ScriptedResponse{.Body = r.Target}; });
    HttpClient client;
    std::vector<std::string> bodies;
    // Lives outside the callback so that the test can wait for the follow-up request created
    // there.
    std::shared_ptr<HttpRequest> second;
    auto first = HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/one",
                                     [&](HttpRequest& r)
                                     {
                                         bodies.push_back(r.ResponseText());
                                         second = HttpRequest::Create(
                                             HttpMethod::Get, server.BaseUrl() + "/two",
                                             [&](HttpRequest& r2) { bodies.push_back(r2.ResponseText()); });
                                         // Send is called while the client is delivering this
                                         // callback, so the client has to cope with its set of
                                         // requests growing at that moment.
                                         client.Send(second);
                                     });
    // These twelve are sent before the first request, so the client has several to handle at a
    // time.
    std::vector<std::shared_ptr<HttpRequest>> many;
    for (int i = 0; i < 12; ++i)
    {
        many.push_back(HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/n" + std::to_string(i)));
        client.Send(many.back());
    }
    Exchange(client, first);
    ASSERT_TRUE(second);
    Exchange(client, second);
    EXPECT_EQ(bodies, (std::vector<std::string>{"/one", "/two"}));
    for (size_t i = 0; i < many.size(); ++i)
    {
        // They may finish in any order, some of them before this loop; comparing each body with
        // its own number catches an answer given to the wrong request.
        Exchange(client, many[i]);
        EXPECT_EQ(many[i]->ResponseText(), "/n" + std::to_string(i));
    }
}

// Against a third-party server: chunked bodies, redirects, keep-alive.
TEST(HttpClient, WorksWithAnotherServerImplementation)
{
    httplib::Server server;
    // The handlers read big by reference on the server's threads, so it must outlive the serving
    // object, which is declared later and destroyed first.
    std::string big(300000, '\0');
    // A chunk of 7001 bytes is 304 periods of 23 plus 9, so neighbouring chunks start at different
    // letters and a repeated one would not match.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>('a' + i % 23);
    server.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    server.Get("/new",
               [&](const httplib::Request&, httplib::Response& res)
               {
                   res.set_chunked_content_provider("application/octet-stream",
                                                    [&](size_t offset, httplib::DataSink& sink)
                                                    {
                                                        // The minimum trims the last piece: 42 chunks of
                                                        // 7001 make 294042 bytes, which leaves 5958.
                                                        size_t n =
                                                            std::min<size_t>(7001, big.size() - offset);
                                                        sink.write(big.data() + offset, n);
                                                        // Calling done() ends the chunked body; without it
                                                        // httplib would go on asking for data past the end.
                                                        if (offset + n == big.size())
                                                            sink.done();
                                                        return true;
                                                    });
               });
    ServingThread serving(server);
    ASSERT_GT(serving.Port(), 0);
    const int port = serving.Port();

    // Outlives the client, so the response has to stay readable after the client is gone.
    std::shared_ptr<HttpRequest> req;
    {
        // The client closes its kept-alive connection when it goes, so the server can stop at once.
        HttpClient client;
        req = Exchange(client, HttpRequest::Create(HttpMethod::Get,
                                                   "http://127.0.0.1:" + std::to_string(port) + "/old"));
    }
    serving.Stop();
    EXPECT_TRUE(req->IsSuccess()) << req->ErrorMessage();
    // The status is that of /new; the redirect was followed and its own status does not show.
    EXPECT_EQ(req->StatusCode(), 200);
    EXPECT_EQ(req->ResponseHeader("Content-Type"), "application/octet-stream");
    EXPECT_EQ(req->ResponseText(), big);
}

// HTTPS checks the server's certificate: a self-signed one is refused, never silently accepted.
TEST(HttpClient, RefusesAnUntrustedCertificate)
{
    TestSupport::TempDir dir;
    auto cert = dir.Path() / "cert.pem", key = dir.Path() / "key.pem";
    // Makes a self-signed certificate with the openssl tool. The -nodes option leaves the key
    // without a passphrase, so the server can load it unattended, and the quotes keep paths with
    // spaces whole.
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                          key.string() + "' -out '" + cert.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    // Confirms that the certificate and key were loaded; otherwise the request could fail for a
    // reason other than trust.
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& res)
               { res.set_content("secret", "text/plain"); });
    ServingThread serving(server);
    ASSERT_GT(serving.Port(), 0);
    const int port = serving.Port();

    std::shared_ptr<HttpRequest> req;
    {
        HttpClient client;
        req = Exchange(
            client, HttpRequest::Create(HttpMethod::Get, "https://127.0.0.1:" + std::to_string(port) + "/"));
    }
    serving.Stop();
    EXPECT_EQ(req->State(), HttpRequestState::Error);
    EXPECT_TRUE(req->ResponseBytes().empty());
    // The text check tells a refused certificate apart from other connection errors, which would
    // also give the Error state.
    EXPECT_NE(req->ErrorMessage().find("certificate"), std::string::npos) << req->ErrorMessage();
}

TEST(HttpClient, PumpUntilWaitsOutRequestsSentFromCallbacksAndGivesUpAtTheDeadline)
{
    LocalHttpServer server;
    server.Enqueue({.Body = "first", .Delay = std::chrono::milliseconds(20)});
    server.Enqueue({.Body = "second", .Delay = std::chrono::milliseconds(20)});
    HttpClient client;
    // Serves as both the result and the stop condition of the wait: it stays empty until the
    // second callback runs.
    std::string second;
    // As a sign-in does: the first answer sends the next request from its callback.
    client.Send(HttpRequest::Create(HttpMethod::Get, server.BaseUrl() + "/a",
                                    [&](HttpRequest&)
                                    {
                                        // The test keeps no handle to either request, so the
                                        // client must hold them until their callbacks have run.
                                        client.Send(HttpRequest::Create(
                                            HttpMethod::Get, server.BaseUrl() + "/b",
                                            [&](HttpRequest& r) { second = r.ResponseText(); }));
                                    }));
    EXPECT_TRUE(client.PumpUntil([&] { return !second.empty(); }, 10));
    EXPECT_EQ(second, "second");

    const auto start = std::chrono::steady_clock::now();
    // Both answers are in by now, yet the wait must last until its deadline instead of ending
    // because nothing is left to do.
    EXPECT_FALSE(client.PumpUntil([] { return false; }, 0.1));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 0.1);
    // The upper bound is loose, so that a busy machine does not fail the test.
    EXPECT_LT(waited, 5.0);
}
