/*
 * Converts a tournament to and from JSON, with dates as ISO 8601 text and the owner nested as a
 * user object or null.
 */
#include "game/models/dto/Tournament.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const Tournament& value)
{
    j = OrderedJson::object();
    j["Id"] = value.Id;
    j["Name"] = value.Name;
    j["From"] = Json::Date(value.From);
    j["To"] = Json::Date(value.To);
    j["RaceCount"] = value.RaceCount;
    j["Owner"] = value.Owner ? OrderedJson(*value.Owner) : OrderedJson(nullptr);
    j["TrackId"] = value.TrackId;
    j["Pwd"] = value.Pwd;
    j["IsPublic"] = value.IsPublic;
    j["DeepLink"] = value.DeepLink;
    j["LapCount"] = value.LapCount;
}

void from_json(const nlohmann::json& j, Tournament& value)
{
    // Members are assigned one at a time, so a throw on a later one leaves the earlier ones
    // already overwritten.
    Json::RequireObject(j, "Tournament");
    // Inside this namespace a plain Json means the DTO helpers, so the runtime's readers need
    // their full Runtime::Json name.
    Json::ReadInteger(j, "Id", value.Id);
    Runtime::Json::ReadMember(j, "Name", value.Name);
    Runtime::Json::ReadMember(j, "From", value.From);
    Runtime::Json::ReadMember(j, "To", value.To);
    Json::ReadInteger(j, "RaceCount", value.RaceCount);
    Runtime::Json::ReadMember(j, "Owner", value.Owner);
    Json::ReadInteger(j, "TrackId", value.TrackId);
    Runtime::Json::ReadMember(j, "Pwd", value.Pwd);
    Runtime::Json::ReadMember(j, "IsPublic", value.IsPublic);
    Runtime::Json::ReadMember(j, "DeepLink", value.DeepLink);
    Json::ReadInteger(j, "LapCount", value.LapCount);
}
} // namespace Montaro::Models::DTO
