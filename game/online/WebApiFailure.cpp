/*
 * Wraps argument-less failure callbacks in the request layer's form; the returned lambda owns the
 * callback and tests it first, because calling an empty std::function throws.
 */
#include "game/online/WebApiFailure.h"

#include "runtime/core/Log.h"

namespace WebApi::Detail
{
HttpHandler::FailedCallback LogThen(std::function<void()> onFailed)
{
    return [onFailed = std::move(onFailed)](int code, const std::string& message)
    {
        Runtime::Log::Error(std::to_string(code) + ": " + message);
        if (onFailed)
            onFailed();
    };
}

HttpHandler::FailedCallback Quiet(std::function<void()> onFailed)
{
    return [onFailed = std::move(onFailed)](int, const std::string&)
    {
        if (onFailed)
            onFailed();
    };
}
} // namespace WebApi::Detail
