#pragma once

#include "runtime/platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Runtime
{

class HttpClient;

enum class HttpMethod
{
    Get,
    Post,
};

// Where a request stands. The last five are final; the game maps each to its own report.
enum class HttpRequestState
{
    Initial,            // built, not sent yet
    InProgress,         // sent, waiting for the response
    Finished,           // a response arrived (any status code)
    Error,              // transport failure, refused request, body over the limit...
    Aborted,            // Abort() was called
    ConnectionTimedOut, // no connection within the connect time-out
    ProcessingTimedOut, // connected, but the whole exchange took longer than the time-out
};

const char* ToString(HttpRequestState state);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange. Build it, hand it to HttpClient::Send (as a shared handle), then either wait
// on IsDone() (a routine: co_await Until([&] { return req->IsDone(); })) or take the completion
// callback, which HttpClient::Pump runs on the pumping thread.
class HttpRequest
{
public:
    using CompletionCallback = std::function<void(HttpRequest&)>;

    static constexpr double DefaultConnectTimeoutSeconds = 20.0;
    static constexpr double DefaultTimeoutSeconds = 60.0;
    static constexpr size_t DefaultMaxResponseBytes = 16u * 1024u * 1024u;

    HttpRequest(HttpMethod method, std::string url, CompletionCallback onComplete = {});
    static std::shared_ptr<HttpRequest> Create(HttpMethod method, std::string url,
                                               CompletionCallback onComplete = {});

    // --- Set before sending ---
    // Sent in the order added, names as spelled; repeated names are sent repeatedly. Names or
    // values with CR, LF or NUL make the request fail instead of being sent.
    void AddHeader(std::string name, std::string value);
    void SetBody(Bytes body) { _body = std::move(body); }
    void SetBody(std::string_view body) { _body = ToBytes(body); }
    // Seconds; zero or less means no limit.
    void SetConnectTimeout(double seconds) { _connectTimeout = seconds; }
    void SetTimeout(double seconds) { _timeout = seconds; }
    // Off by default: a request that failed in transport is reported, not sent again. When on,
    // one more attempt is made after the connection dropped before any response arrived.
    void SetAllowRetry(bool allow) { _allowRetry = allow; }
    void SetMaxResponseBytes(size_t bytes) { _maxResponseBytes = bytes; }
    void SetOnComplete(CompletionCallback callback) { _onComplete = std::move(callback); }
    // Any object the caller wants back in the callback.
    void SetUserData(std::shared_ptr<void> data) { _userData = std::move(data); }

    HttpMethod Method() const { return _method; }
    const std::string& Url() const { return _url; }
    const HttpHeaders& Headers() const { return _headers; }
    const Bytes& Body() const { return _body; }
    double ConnectTimeout() const { return _connectTimeout; }
    double Timeout() const { return _timeout; }
    bool AllowRetry() const { return _allowRetry; }
    size_t MaxResponseBytes() const { return _maxResponseBytes; }
    const std::shared_ptr<void>& UserData() const { return _userData; }

    // Ends the request: in flight, it is reported as Aborted at the next Pump; not sent yet, it
    // becomes Aborted at once (no callback); finished, nothing happens.
    void Abort();

    // --- Results ---
    HttpRequestState State() const { return _state; }
    bool IsDone() const
    {
        return _state != HttpRequestState::Initial && _state != HttpRequestState::InProgress;
    }
    // A response with a 2xx status or 304.
    bool IsSuccess() const
    {
        return _state == HttpRequestState::Finished && ((_status >= 200 && _status < 300) || _status == 304);
    }
    int StatusCode() const { return _status; }
    // From the status line; the standard phrase when the server sent none (HTTP/2).
    const std::string& ReasonPhrase() const { return _reason; }
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }
    // First response header with that name, compared without regard to case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;
    const Bytes& ResponseBytes() const { return _response; }
    std::string ResponseText() const { return ToString(_response); }
    // Why the request ended in Error, Aborted or a time-out; empty otherwise.
    const std::string& ErrorMessage() const { return _error; }
    // Attempts made (more than one only with retry allowed).
    int Attempts() const { return _attempts; }

private:
    friend class HttpClient;

    HttpMethod _method;
    std::string _url;
    HttpHeaders _headers;
    Bytes _body;
    double _connectTimeout = DefaultConnectTimeoutSeconds;
    double _timeout = DefaultTimeoutSeconds;
    bool _allowRetry = false;
    size_t _maxResponseBytes = DefaultMaxResponseBytes;
    CompletionCallback _onComplete;
    std::shared_ptr<void> _userData;

    HttpRequestState _state = HttpRequestState::Initial;
    bool _abortRequested = false;
    bool _bodyTooLarge = false;
    int _status = 0;
    int _attempts = 0;
    std::string _reason;
    HttpHeaders _responseHeaders;
    Bytes _response;
    std::string _error;
};

// The usual phrase of a status code ("Not Found"), or "" when unknown.
const char* StandardReasonPhrase(int status);

} // namespace Runtime
