/*
 * Converts the request for a new tournament to and from JSON. It writes six members in a fixed
 * order and carries no id, owner or join secret.
 */
#include "game/models/dto/TournamentCreate.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const TournamentCreate& value)
{
    j = OrderedJson::object();
    j["Name"] = value.Name;
    j["From"] = Json::Date(value.From);
    j["To"] = Json::Date(value.To);
    j["RaceCount"] = value.RaceCount;
    j["TrackId"] = value.TrackId;
    j["LapCount"] = value.LapCount;
}

void from_json(const nlohmann::json& j, TournamentCreate& value)
{
    Json::RequireObject(j, "TournamentCreate");
    Runtime::Json::ReadMember(j, "Name", value.Name);
    Runtime::Json::ReadMember(j, "From", value.From);
    Runtime::Json::ReadMember(j, "To", value.To);
    // These three must fit an unsigned 32-bit integer: 5000000000 throws instead of wrapping.
    Json::ReadInteger(j, "RaceCount", value.RaceCount);
    Json::ReadInteger(j, "TrackId", value.TrackId);
    Json::ReadInteger(j, "LapCount", value.LapCount);
}
} // namespace Montaro::Models::DTO
