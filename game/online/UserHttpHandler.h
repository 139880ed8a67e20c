/*
 * Declares the static calls that sign a user in and read or change a profile; each returns a
 * request handle and reports through its success or failure callback.
 */
#pragma once

#include "game/online/HttpHandler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Montaro::Models::Application
{
// A forward declaration is enough for the shared_ptr in ProfileCallback; code that reads the
// profile has to include the model itself.
class UserProfile;
}

namespace WebApi
{
// Sign-in and profile calls. Their success callbacks are required.
class UserHttpHandler
{
public:
    enum class LoginType
    {
        Device = 0,
    };

    using ProfileCallback = std::function<void(std::shared_ptr<Montaro::Models::Application::UserProfile>)>;
    using FailedCallback = std::function<void()>;

    // Stores the session token before handing over the profile.
    static HttpHandler::RequestHandle Login(LoginType type, const std::string& token,
                                            ProfileCallback onSuccess, FailedCallback onFailed);
    // Throws std::invalid_argument when onSuccess is empty, as the other two calls do; onFailed
    // may be empty.
    static HttpHandler::RequestHandle UpdateUserInfo(uint64_t userID, const std::string& name,
                                                     uint64_t avatar,
                                                     std::function<void(const std::string&)> onSuccess,
                                                     FailedCallback onFailed);
    static HttpHandler::RequestHandle GetUserInfo(uint64_t userID, ProfileCallback onSuccess,
                                                  FailedCallback onFailed);

    static const char* ToString(LoginType type);
};
} // namespace WebApi
