/*
 * Converts a user to and from JSON; records that embed an optional user reach to_json through
 * OrderedJson(*value.User).
 */
#include "game/models/dto/UserProfile.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const UserProfile& value)
{
    j = OrderedJson::object();
    j["Id"] = value.Id;
    j["Username"] = value.Username;
    // This key is lower case, unlike its neighbours, and must stay the same in from_json.
    j["created"] = Json::Date(value.created);
    j["Avatar"] = value.Avatar;
}

void from_json(const nlohmann::json& j, UserProfile& value)
{
    Json::RequireObject(j, "UserProfile");
    Json::ReadInteger(j, "Id", value.Id);
    Runtime::Json::ReadMember(j, "Username", value.Username);
    Runtime::Json::ReadMember(j, "created", value.created);
    Json::ReadInteger(j, "Avatar", value.Avatar);
}
} // namespace Montaro::Models::DTO
