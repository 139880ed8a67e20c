/*
 * Signs a device in and reads or changes user profiles. Login turns the device token into a hash,
 * has the store find the user for it and replies with a session token and the profile.
 * UpdateUserInfo compares the requested id with the caller's, while GetUserInfo takes any user's
 * id. Profiles leave through WireRecords::ToWire in all three.
 */
#include "server/service/UserEndpoints.h"

#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/dto/LoginUser.h"
#include "runtime/platform/Crypto.h"
#include "runtime/platform/DisplayName.h"
#include "server/service/WireRecords.h"

#include <algorithm>

namespace Montaro::Server
{
namespace DTO = Montaro::Models::DTO;

// The fixed prefix keeps these hashes apart from plain SHA-256 hashes of the same token. Changing
// it changes every hash, and devices already stored would no longer be matched to their users.
std::string UserEndpoints::DeviceHash(const std::string& deviceToken)
{
    using Runtime::Crypto;
    return Crypto::ToHex(Crypto::Sha256(Runtime::AsBytes("montaro-device\n" + deviceToken)));
}

ApiResponse UserEndpoints::Login(const ApiRequest& request)
{
    std::string type = Query::RequiredText(request, "LoginType");
    // Makes the type case-insensitive, so "Device" and "DEVICE" both match. The parameter is
    // unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    if (type != "device" && type != "0")
        throw ApiRefusal(400, "unknown LoginType");
    const std::string& device = Query::RequiredText(request, "Token");
    // The limit counts bytes, not characters, and is applied before the token is hashed. Unlike
    // the type, the token keeps its case.
    if (device.empty() || device.size() > MaxDeviceTokenBytes)
        throw ApiRefusal(400, "the device token must have 1 to 256 bytes");

    // The store receives only the hash, never the token itself. The default avatar and the current
    // time go along with it.
    const auto user = _context.Store.SignInDevice(DeviceHash(device), AvatarHelper::DefaultAvatarCode,
                                                  ServerContext::NowMs());
    DTO::LoginUser reply;
    reply.token = _context.Tokens.Issue(user.Id, std::chrono::system_clock::now());
    reply.User = WireRecords::ToWire(user);
    return ApiResponse::Json(DTO::Json::Serialize(reply));
}

ApiResponse UserEndpoints::UpdateUserInfo(const ApiRequest& request)
{
    const uint64_t userId = Query::RequiredNumber(request, "UserID", UINT64_MAX);
    // Comes before the name and avatar are read, so a request for another user's profile gets 403
    // whatever else it holds.
    if (userId != *request.UserId)
        throw ApiRefusal(403, "a user may change only its own profile");
    // The cleaned name is what gets stored, so the reply can differ from the text that was sent.
    const auto name =
        Runtime::DisplayName::Clean(Query::RequiredText(request, "UserName"), MaxNameCodePoints);
    if (!name)
        throw ApiRefusal(400, "the name must be 1 to 24 characters of UTF-8 text");
    const uint64_t avatar = Query::RequiredNumber(request, "Avatar", UINT64_MAX);
    const auto user = _context.Store.UpdateUser(userId, *name, avatar);
    // A valid session does not prove that the user is still stored, so an update that finds no row
    // is answered with 404.
    if (!user)
        throw ApiRefusal(404, "no such user");
    return ApiResponse::Json(DTO::Json::Serialize(WireRecords::ToWire(*user)));
}

ApiResponse UserEndpoints::GetUserInfo(const ApiRequest& request)
{
    const uint64_t userId = Query::RequiredNumber(request, "UserID", UINT64_MAX);
    const auto user = _context.Store.FindUser(userId);
    if (!user)
        throw ApiRefusal(404, "no such user");
    return ApiResponse::Json(DTO::Json::Serialize(WireRecords::ToWire(*user)));
}
} // namespace Montaro::Server
