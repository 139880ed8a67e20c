/*
 * Sends the game's requests through an HttpClient and turns each outcome into a call to the
 * caller's success or failure callback. Get and PostJson build a request with CreateRequest, and
 * Send attaches the callbacks to it before handing it to the client. On completion the client
 * calls OnRequestFinished, which takes the callbacks back off the request and picks one by its
 * final state. Server address, session token and chosen client live in one shared state, so they
 * should be set before the first request is built.
 */
#include "game/online/HttpHandler.h"

#include "runtime/core/Log.h"
#include "runtime/platform/HttpClient.h"

#include <cxxabi.h>

using Runtime::HttpMethod;
using Runtime::HttpRequest;
using Runtime::HttpRequestState;
using Runtime::Log;

namespace
{
// Client is a borrowed pointer: whoever passes one to UseClient must keep it alive until it is
// replaced. Null means the default client.
struct SharedState
{
    std::string Server;
    std::optional<std::string> JWTToken;
    Runtime::HttpClient* Client = nullptr;
};

// A function-local static, so the state exists from the first call on, even one made while other
// globals are still being initialised.
SharedState& State()
{
    static SharedState state;
    return state;
}

const std::pair<const char*, const char*> FixedHeaders[] = {
    {"Accept", "application/octet-stream, application/json, image/*"},
    {"Content-Type", "application/json; charset=utf-8"},
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
    {"Access-Control-Allow-Origin", "*"},
    {"Access-Control-Allow-Headers", "Accept, X-Access-Token, X-Application-Name, X-Request-Sent-Time, "
                                     "Content-Type, Access-Control-Allow-Origin"},
};

// Callers may leave out the failure callback; calling an empty std::function would throw.
void Fail(const HttpHandler::RequestCallbacks& callbacks, int code, const std::string& message)
{
    if (callbacks.OnFailed)
        callbacks.OnFailed(code, message);
}
} // namespace

const std::string& HttpHandler::Server()
{
    return State().Server;
}

// GetServerUrl joins the address and a path such as "GhostRace" with nothing in between, so the
// address must end with a slash. URLs built earlier keep the old address.
void HttpHandler::SetServer(std::string baseAddress)
{
    State().Server = std::move(baseAddress);
}

const std::optional<std::string>& HttpHandler::JWTToken()
{
    return State().JWTToken;
}

// The token is read when a request is built, so requests already created keep the old one. An
// empty string still counts as a token and would send a bare "Bearer "; use ResetJWTToken to send
// no Authorization header.
void HttpHandler::SetJWTToken(std::string token)
{
    State().JWTToken = std::move(token);
}

void HttpHandler::ResetJWTToken()
{
    State().JWTToken.reset();
}

Runtime::HttpClient& HttpHandler::Client()
{
    return State().Client != nullptr ? *State().Client : Runtime::HttpClient::Default();
}

void HttpHandler::UseClient(Runtime::HttpClient* client)
{
    State().Client = client;
}

HttpHandler::RequestHandle HttpHandler::CreateRequest(const std::string& url, HttpMethod method,
                                                      const Headers& headers, bool authorized)
{
    // Every request shares this one completion handler; what sets them apart is the user data that
    // Send attaches.
    auto request = HttpRequest::Create(method, url, &HttpHandler::OnRequestFinished);
    for (const auto& [name, value] : headers)
        request->AddHeader(name, value);
    // Without a token the request still goes out, only without the Authorization header.
    if (authorized && JWTToken())
        request->AddHeader("Authorization", "Bearer " + *JWTToken());
    for (const auto& [name, value] : FixedHeaders)
        request->AddHeader(name, value);
    // The limit is 16 * 1024 * 1024 = 16777216 bytes, set on each request because the client
    // enforces it.
    request->SetMaxResponseBytes(MaxResponseBytes);
    return request;
}

HttpHandler::RequestHandle HttpHandler::Get(const std::string& url, SuccessCallback onSuccess,
                                            FailedCallback onFailed, const Headers& headers)
{
    return Send(CreateRequest(url, HttpMethod::Get, headers, true), std::move(onSuccess),
                std::move(onFailed));
}

HttpHandler::RequestHandle HttpHandler::PostJson(const std::string& url,
                                                 const std::optional<Montaro::Models::DTO::OrderedJson>& data,
                                                 SuccessCallback onSuccess, FailedCallback onFailed,
                                                 const Headers& headers, bool authorized)
{
    // The final false withholds the permission to retry, so a post with plain text callbacks is
    // not repeated by the client.
    return PostJsonWithRetry(url, data, std::move(onSuccess), std::move(onFailed), headers, authorized,
                             false);
}

HttpHandler::RequestHandle
HttpHandler::PostJsonWithRetry(const std::string& url,
                               const std::optional<Montaro::Models::DTO::OrderedJson>& data,
                               SuccessCallback onSuccess, FailedCallback onFailed, const Headers& headers,
                               bool authorized, bool allowRetry)
{
    auto request = CreateRequest(url, HttpMethod::Post, headers, authorized);
    request->AddHeader("Content-type", "application/json");
    // Without data no body is set at all, which differs from posting a JSON null.
    if (data)
    {
        const std::string json = Montaro::Models::DTO::Json::Write(*data);
        Log::Info("json = " + json);
        request->SetBody(json);
    }
    if (allowRetry)
        request->SetAllowRetry(true);
    return Send(std::move(request), std::move(onSuccess), std::move(onFailed));
}

HttpHandler::RequestHandle HttpHandler::Send(RequestHandle request, SuccessCallback onSuccess,
                                             FailedCallback onFailed)
{
    // The callbacks must be attached before the client gets the request, because OnRequestFinished
    // has no other way to find the caller.
    request->SetUserData(
        std::make_shared<RequestCallbacks>(RequestCallbacks{std::move(onSuccess), std::move(onFailed)}));
    Client().Send(request);
    return request;
}

void HttpHandler::OnRequestFinished(HttpRequest& request)
{
    // The user data is untyped, so the cast relies on Send having stored a RequestCallbacks there.
    // The local shared pointer keeps the callbacks alive while one of them runs.
    const auto callbacks = std::static_pointer_cast<RequestCallbacks>(request.UserData());
    // A request from CreateRequest that did not pass through Send may carry no callbacks; it then
    // ends silently.
    if (!callbacks)
        return;
    switch (request.State())
    {
    case HttpRequestState::Finished:
        // Finished only means that a response arrived. An error status such as 404 lands in the
        // else branch and is the one failure here that passes on a real status code, with the
        // reason and the body joined by " => ".
        if (request.IsSuccess())
        {
            if (callbacks->OnSuccess)
                callbacks->OnSuccess(request.ResponseText());
        }
        else
            Fail(*callbacks, request.StatusCode(), request.ReasonPhrase() + " => " + request.ResponseText());
        break;
    case HttpRequestState::Error:
    {
        // Code 0 marks failures without an HTTP status, here and in the cases below. The
        // placeholder text keeps the message complete when the client gives no detail.
        const std::string detail = request.ErrorMessage().empty() ? "No Exception" : request.ErrorMessage();
        const std::string message = "Request Finished with Error! " + detail;
        Log::Error(message);
        Fail(*callbacks, 0, message);
        break;
    }
    case HttpRequestState::Aborted:
        Log::Warning("Request Aborted!");
        Fail(*callbacks, 0, "Request Aborted!");
        break;
    case HttpRequestState::ConnectionTimedOut:
        Log::Error("Connection Timed Out!");
        Fail(*callbacks, 0, "Connection Timed Out!");
        break;
    case HttpRequestState::ProcessingTimedOut:
        Log::Error("Processing the request Timed Out!");
        Fail(*callbacks, 0, "Processing the request Timed Out!");
        break;
    // No callback is called for any other state.
    default:
        break;
    }
}

// Called when the request succeeded but its body did not fit the expected type. Code 0 tells this
// apart from a server error, and the message names the record, as in "Response is not a valid list
// of RecordedTrack: not valid JSON".
void HttpHandler::ReportUnreadable(const std::string& recordName, const std::string& error,
                                   const FailedCallback& onFailed)
{
    const std::string message = "Response is not a valid " + recordName + ": " + error;
    Log::Error(message);
    if (onFailed)
        onFailed(0, message);
}

std::string HttpHandler::DemangledName(const char* mangled)
{
    int status = 0;
    // __cxa_demangle allocates the text with malloc, so it has to be released with std::free and
    // not delete. If it fails, the pointer is null and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The record's own name reads best in a message; namespaces add nothing.
    if (name.find('<') == std::string::npos)
        if (const size_t colon = name.rfind("::"); colon != std::string::npos)
            name = name.substr(colon + 2);
    return name;
}
