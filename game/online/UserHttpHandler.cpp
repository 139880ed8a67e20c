/*
 * Builds the requests that sign a user in, change the name and avatar, and read a profile. Each
 * call first insists on a success callback, then escapes its values into the query string and
 * passes the request layer a success handler and a logging failure handler. Profiles arrive as
 * DTOs and are converted before the caller gets them.
 */
#include "game/online/UserHttpHandler.h"

#include "game/models/dto/LoginUser.h"
#include "game/online/DtoConversions.h"
#include "game/online/UrlEncoding.h"
#include "game/online/WebApiFailure.h"

#include <stdexcept>

using Montaro::Models::DTO::LoginUser;
namespace DTO = Montaro::Models::DTO;
using UrlEncoding::EscapeDataString;

namespace WebApi
{
namespace
{
// Throws before a request is built, so a missing callback shows up at the call itself and not when
// the answer arrives.
void Require(bool present, const char* call)
{
    if (!present)
        throw std::invalid_argument(std::string(call) + " needs a success callback");
}
} // namespace

const char* UserHttpHandler::ToString(LoginType type)
{
    switch (type)
    {
    case LoginType::Device:
        return "Device";
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it is sent as
    // Device too.
    return "Device";
}

HttpHandler::RequestHandle UserHttpHandler::Login(LoginType type, const std::string& token,
                                                  ProfileCallback onSuccess, FailedCallback onFailed)
{
    Require(static_cast<bool>(onSuccess), "Login");
    const std::string url = HttpHandler::GetServerUrl(
        "User/auth?LoginType=" + EscapeDataString(ToString(type)) + "&Token=" + EscapeDataString(token));
    return HttpHandler::Get<LoginUser>(
        url,
        std::function<void(LoginUser)>(
            [onSuccess = std::move(onSuccess)](LoginUser login)
            {
                // Set before the callback runs, so requests started from inside it come after the
                // new token is stored.
                HttpHandler::SetJWTToken(login.token);
                // An answer without a user still counts as success: the caller gets a profile
                // converted from a default DTO.
                onSuccess(Conversions::ToUserProfile(login.User.value_or(DTO::UserProfile{})));
            }),
        Detail::LogThen(std::move(onFailed)));
}

HttpHandler::RequestHandle UserHttpHandler::UpdateUserInfo(uint64_t userID, const std::string& name,
                                                           uint64_t avatar,
                                                           std::function<void(const std::string&)> onSuccess,
                                                           FailedCallback onFailed)
{
    Require(static_cast<bool>(onSuccess), "UpdateUserInfo");
    const std::string url = HttpHandler::GetServerUrl(
        "User/updateUserInfo?UserID=" + EscapeDataString(std::to_string(userID)) +
        "&UserName=" + EscapeDataString(name) + "&Avatar=" + EscapeDataString(std::to_string(avatar)));
    // The caller's string callback goes through unwrapped, as this answer needs no DTO conversion.
    return HttpHandler::Get(url, std::move(onSuccess), Detail::LogThen(std::move(onFailed)));
}

HttpHandler::RequestHandle UserHttpHandler::GetUserInfo(uint64_t userID, ProfileCallback onSuccess,
                                                        FailedCallback onFailed)
{
    Require(static_cast<bool>(onSuccess), "GetUserInfo");
    const std::string url =
        HttpHandler::GetServerUrl("User/getUserInfo?UserID=" + EscapeDataString(std::to_string(userID)));
    return HttpHandler::Get<DTO::UserProfile>(
        url,
        std::function<void(DTO::UserProfile)>([onSuccess = std::move(onSuccess)](DTO::UserProfile user)
                                              { onSuccess(Conversions::ToUserProfile(user)); }),
        Detail::LogThen(std::move(onFailed)));
}
} // namespace WebApi
