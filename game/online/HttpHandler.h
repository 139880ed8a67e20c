#pragma once

#include "game/models/dto/DtoJson.h"
#include "runtime/platform/HttpRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Runtime
{
class HttpClient;
}

// The one place the game talks HTTP to its server: base address, session token, the fixed header set,
// JSON bodies, and one of two callbacks per request. Main thread only: requests complete inside the
// client's Pump, which the game runs once per frame.
class HttpHandler
{
public:
    using RequestHandle = std::shared_ptr<Runtime::HttpRequest>;
    using SuccessCallback = std::function<void(const std::string& body)>;
    using FailedCallback = std::function<void(int code, const std::string& message)>;
    // Extra headers, sent first in the order given.
    using Headers = Runtime::HttpHeaders;

    // Attached to each request so the shared completion handler finds its caller.
    struct RequestCallbacks
    {
        SuccessCallback OnSuccess;
        FailedCallback OnFailed;
    };

    // Bodies beyond this are refused by the client and reported as an error, never read on.
    static constexpr size_t MaxResponseBytes = 16u * 1024u * 1024u;

    static const std::string& Server();
    static void SetServer(std::string baseAddress);
    static const std::optional<std::string>& JWTToken();
    static void SetJWTToken(std::string token);
    static void ResetJWTToken();
    static std::string GetServerUrl(std::string_view url) { return Server() + std::string(url); }

    // The client requests go to; HttpClient::Default() unless a test or tool chose another.
    static Runtime::HttpClient& Client();
    static void UseClient(Runtime::HttpClient* client);

    static RequestHandle Get(const std::string& url, SuccessCallback onSuccess, FailedCallback onFailed,
                             const Headers& headers = {});

    template <class T>
    static RequestHandle Get(const std::string& url, std::function<void(T)> onSuccess,
                             FailedCallback onFailed, const Headers& headers = {})
    {
        return Get(url, Typed<T>(std::move(onSuccess), onFailed), onFailed, headers);
    }

    // data: the JSON body, or none for an empty body.
    static RequestHandle PostJson(const std::string& url,
                                  const std::optional<Montaro::Models::DTO::OrderedJson>& data,
                                  SuccessCallback onSuccess, FailedCallback onFailed,
                                  const Headers& headers = {}, bool authorized = true);

    // The typed post lets the client retry the request once after a dropped connection.
    template <class T>
    static RequestHandle PostJson(const std::string& url,
                                  const std::optional<Montaro::Models::DTO::OrderedJson>& data,
                                  std::function<void(T)> onSuccess, FailedCallback onFailed,
                                  const Headers& headers = {}, bool authorized = true)
    {
        return PostJsonWithRetry(url, data, Typed<T>(std::move(onSuccess), onFailed), onFailed, headers,
                                 authorized, true);
    }

    // Builds a request with the headers in their fixed order; exposed for the tools.
    static RequestHandle CreateRequest(const std::string& url, Runtime::HttpMethod method,
                                       const Headers& headers, bool authorized);

    // Readable name of a record type for messages ("LoginUser", "list of Tournament").
    template <class T> static std::string RecordName();

private:
    static RequestHandle PostJsonWithRetry(const std::string& url,
                                           const std::optional<Montaro::Models::DTO::OrderedJson>& data,
                                           SuccessCallback onSuccess, FailedCallback onFailed,
                                           const Headers& headers, bool authorized, bool allowRetry);
    static RequestHandle Send(RequestHandle request, SuccessCallback onSuccess, FailedCallback onFailed);
    static void OnRequestFinished(Runtime::HttpRequest& request);

    // Success bodies that do not fit T are reported through onFailed with code 0 and logged, so a
    // caller never waits forever for a reply that will not come.
    template <class T> static SuccessCallback Typed(std::function<void(T)> onSuccess, FailedCallback onFailed)
    {
        return [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](const std::string& body)
        {
            std::string error;
            std::optional<T> value = Deserialize<T>(body, error);
            if (!value)
            {
                ReportUnreadable(RecordName<T>(), error, onFailed);
                return;
            }
            if (onSuccess)
                onSuccess(std::move(*value));
        };
    }

    template <class T> static std::optional<T> Deserialize(const std::string& body, std::string& error)
    {
        auto parsed = Runtime::Json::Parse(body);
        if (!parsed)
        {
            // The parser's message quotes the body, which may hold a secret: keep it out.
            error = "not valid JSON";
            return std::nullopt;
        }
        try
        {
            return parsed.Value().template get<T>();
        }
        catch (const std::exception& e)
        {
            error = e.what();
            return std::nullopt;
        }
    }

    static void ReportUnreadable(const std::string& recordName, const std::string& error,
                                 const FailedCallback& onFailed);
    static std::string DemangledName(const char* mangled);
};

namespace HttpHandlerDetail
{
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
    using Element = T;
};
} // namespace HttpHandlerDetail

template <class T> std::string HttpHandler::RecordName()
{
    if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (HttpHandlerDetail::IsVector<T>::value)
        return "list of " + RecordName<typename HttpHandlerDetail::IsVector<T>::Element>();
    else
        return DemangledName(typeid(T).name());
}
