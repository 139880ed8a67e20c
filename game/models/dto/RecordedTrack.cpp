/*
 * Converts a downloaded run to and from JSON; the ghost bytes travel as Base64 text because JSON
 * has no binary type.
 */
#include "game/models/dto/RecordedTrack.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const RecordedTrack& value)
{
    j = OrderedJson::object();
    j["User"] = value.User ? OrderedJson(*value.User) : OrderedJson(nullptr);
    j["RaceTime"] = value.RaceTime;
    j["GhostData"] = Runtime::Base64::Encode(value.GhostData);
}

void from_json(const nlohmann::json& j, RecordedTrack& value)
{
    Json::RequireObject(j, "RecordedTrack");
    Runtime::Json::ReadMember(j, "User", value.User);
    // RaceTime is signed in this record, so negative values pass the range check.
    Json::ReadInteger(j, "RaceTime", value.RaceTime);
    Runtime::Json::ReadBytesMember(j, "GhostData", value.GhostData);
}
} // namespace Montaro::Models::DTO
