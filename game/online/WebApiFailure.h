#pragma once

#include "game/online/HttpHandler.h"

#include <functional>
#include <string>

// How the handlers turn the request layer's (code, message) into their own argument-less failures.
namespace WebApi::Detail
{
// Logs "{code}: {message}" at error level, then calls onFailed.
HttpHandler::FailedCallback LogThen(std::function<void()> onFailed);
// Calls onFailed only.
HttpHandler::FailedCallback Quiet(std::function<void()> onFailed);
} // namespace WebApi::Detail
