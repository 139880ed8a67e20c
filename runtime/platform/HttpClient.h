#pragma once

#include "runtime/platform/HttpRequest.h"

#include <functional>
#include <memory>
#include <vector>

namespace Runtime
{

// HTTP on libcurl's multi interface. Nothing runs in the background: Pump() (once per frame)
// moves every transfer on without blocking and runs the completion callbacks, on the calling
// thread, only from inside Pump. Use one client from one thread.
class HttpClient
{
public:
    HttpClient();
    // Requests still in flight end as Aborted, without callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game pumps each frame.
    static HttpClient& Default();

    // Starts the request (it must be in Initial state). A request that cannot be set up (bad
    // header, out of memory) completes with Error at the next Pump.
    void Send(std::shared_ptr<HttpRequest> request);

    void Pump();

    // Pumps until done() holds or timeoutSeconds passed, waiting on the transfers in between (at
    // most 50 ms at a time). For code outside the frame loop: tools, sign-in before a race, tests.
    // Returns done().
    bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds);
    // PumpUntil the request is done; sends it first if it was not sent.
    bool RunUntilDone(const std::shared_ptr<HttpRequest>& request, double timeoutSeconds);

    size_t ActiveCount() const { return _transfers.size(); }

private:
    struct Transfer;

    void Start(Transfer& transfer);
    void Finish(size_t index, std::vector<std::shared_ptr<HttpRequest>>& done);
    void Drop(Transfer& transfer);

    void* _multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> _transfers;
    std::vector<std::shared_ptr<HttpRequest>> _completed; // reused by Pump
};

} // namespace Runtime
