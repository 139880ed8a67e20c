#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport
{

// One request as it arrived: headers in the order and spelling the client sent them.
struct RecordedRequest
{
    std::string Method;
    std::string Target; // path and query, as on the request line
    std::string Version;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    // First header of that name (case-insensitive).
    std::optional<std::string> Header(std::string_view name) const;
    // Every value of that name, in order.
    std::vector<std::string> HeaderValues(std::string_view name) const;
};

struct ScriptedResponse
{
    int Status = 200;
    std::string Reason = "OK"; // sent as is, may be empty
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // Wait this long before answering (for time-outs).
    std::chrono::milliseconds Delay{0};
    // Close the connection without answering.
    bool DropConnection = false;
    // Send the body in chunks of this size with chunked transfer coding (0: Content-Length).
    size_t ChunkSize = 0;
};

// A small HTTP/1.1 server on 127.0.0.1 and a random free port, for tests that need a real peer.
// It records every request and answers from a script: queued responses first (one per request,
// in order), then the handler if set, then the default response (200 "OK", empty body).
// Keeps connections alive unless the client asks to close; request bodies need Content-Length.
// Runs in its own threads; everything here is safe to call from the test's thread.
class LocalHttpServer
{
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t Port() const { return _port; }
    // "http://127.0.0.1:<port>"; append a path starting with "/".
    std::string BaseUrl() const;

    void Enqueue(ScriptedResponse response);
    void SetHandler(std::function<ScriptedResponse(const RecordedRequest&)> handler);
    void SetDefaultResponse(ScriptedResponse response);

    std::vector<RecordedRequest> Requests() const;
    size_t RequestCount() const;
    // Waits until at least count requests were recorded; false on time-out.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Connections accepted so far (to check reuse).
    size_t ConnectionCount() const { return _connections.load(); }

    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    ScriptedResponse Choose(const RecordedRequest& request);

    int _listenFd = -1;
    int _wakePipe[2] = {-1, -1};
    uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<size_t> _connections{0};
    std::thread _acceptThread;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<std::thread> _workers;
    std::vector<int> _openFds;
    std::vector<RecordedRequest> _requests;
    std::deque<ScriptedResponse> _queue;
    std::function<ScriptedResponse(const RecordedRequest&)> _handler;
    ScriptedResponse _default;
};

} // namespace TestSupport
