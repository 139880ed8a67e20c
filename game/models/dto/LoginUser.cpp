/*
 * Converts the sign-in reply to and from JSON.
 */
#include "game/models/dto/LoginUser.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const LoginUser& value)
{
    j = OrderedJson::object();
    // Keys are case-sensitive: "token" is lower case and "User" capitalised, both here and in
    // from_json.
    j["token"] = value.token;
    j["User"] = value.User ? OrderedJson(*value.User) : OrderedJson(nullptr);
}

void from_json(const nlohmann::json& j, LoginUser& value)
{
    Json::RequireObject(j, "LoginUser");
    Runtime::Json::ReadMember(j, "token", value.token);
    Runtime::Json::ReadMember(j, "User", value.User);
}
} // namespace Montaro::Models::DTO
