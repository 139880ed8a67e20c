/*
 * Converts a placed leaderboard row to and from JSON, with the place written first.
 */
#include "game/models/dto/PlacedLeaderboardEntry.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const PlacedLeaderboardEntry& value)
{
    j = OrderedJson::object();
    j["Place"] = value.Place;
    j["User"] = value.User ? OrderedJson(*value.User) : OrderedJson(nullptr);
    j["RaceTime"] = value.RaceTime;
}

void from_json(const nlohmann::json& j, PlacedLeaderboardEntry& value)
{
    Json::RequireObject(j, "PlacedLeaderboardEntry");
    // Place is unsigned, so -1 and 1.5 both throw, while 3.0 is accepted as 3.
    Json::ReadInteger(j, "Place", value.Place);
    Runtime::Json::ReadMember(j, "User", value.User);
    Json::ReadInteger(j, "RaceTime", value.RaceTime);
}
} // namespace Montaro::Models::DTO
