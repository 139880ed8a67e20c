/*
 * Holds the caller's side of an exchange: building a request, asking for its end and looking up
 * response headers, plus the texts for states and status codes. Nothing here touches the network;
 * HttpClient, a friend class, reads the settings and writes the state and results directly.
 */
#include "runtime/platform/HttpRequest.h"

#include <strings.h>

namespace Runtime
{

const char* ToString(HttpRequestState state)
{
    // Without a default label, compilers can warn when a new state is missing here. A value
    // outside the enumeration falls through to "Unknown".
    switch (state)
    {
    case HttpRequestState::Initial:
        return "Initial";
    case HttpRequestState::InProgress:
        return "InProgress";
    case HttpRequestState::Finished:
        return "Finished";
    case HttpRequestState::Error:
        return "Error";
    case HttpRequestState::Aborted:
        return "Aborted";
    case HttpRequestState::ConnectionTimedOut:
        return "ConnectionTimedOut";
    case HttpRequestState::ProcessingTimedOut:
        return "ProcessingTimedOut";
    }
    return "Unknown";
}

HttpRequest::HttpRequest(HttpMethod method, std::string url, CompletionCallback onComplete)
    : _method(method), _url(std::move(url)), _onComplete(std::move(onComplete))
{
}

std::shared_ptr<HttpRequest> HttpRequest::Create(HttpMethod method, std::string url,
                                                 CompletionCallback onComplete)
{
    return std::make_shared<HttpRequest>(method, std::move(url), std::move(onComplete));
}

// Nothing is checked here. HttpClient::Start validates names and values, so a bad header shows up
// as an Error state after sending.
void HttpRequest::AddHeader(std::string name, std::string value)
{
    _headers.emplace_back(std::move(name), std::move(value));
}

// In flight, only a flag is set, because the curl handle belongs to the client; Pump sees the
// flag, releases the handle and sets the final state. A request already in a final state keeps its
// result.
void HttpRequest::Abort()
{
    if (_state == HttpRequestState::Initial)
    {
        _state = HttpRequestState::Aborted;
        _error = "Request Aborted!";
    }
    else if (_state == HttpRequestState::InProgress)
        _abortRequested = true;
}

// Returns a copy, so it stays valid after the request is gone. An empty optional means the header
// is absent, while a header sent without a value gives an empty string.
std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const
{
    for (const auto& [n, v] : _responseHeaders)
        if (n.size() == name.size() && ::strncasecmp(n.data(), name.data(), name.size()) == 0)
            return v;
    return std::nullopt;
}

// Never returns null, so Pump can assign the result straight to a std::string.
const char* StandardReasonPhrase(int status)
{
    switch (status)
    {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "";
    }
}

} // namespace Runtime
