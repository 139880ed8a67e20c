#pragma once

#include "server/service/ApiTypes.h"
#include "server/service/ServerContext.h"

namespace Montaro::Server
{
// Sign-in by device and the user's profile.
class UserEndpoints
{
public:
    static constexpr size_t MaxDeviceTokenBytes = 256;
    static constexpr size_t MaxNameCodePoints = 24;

    explicit UserEndpoints(ServerContext& context) : _context(context) {}

    // GET User/auth?LoginType=Device&Token={device identifier}: no session token needed.
    ApiResponse Login(const ApiRequest& request);
    // GET User/updateUserInfo?UserID=&UserName=&Avatar=: only the caller's own profile.
    ApiResponse UpdateUserInfo(const ApiRequest& request);
    // GET User/getUserInfo?UserID=
    ApiResponse GetUserInfo(const ApiRequest& request);

    // What is stored instead of the device identifier.
    static std::string DeviceHash(const std::string& deviceToken);

private:
    ServerContext& _context;
};
} // namespace Montaro::Server
