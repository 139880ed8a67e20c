/*
 * Converts a leaderboard row to and from JSON; an absent user is written as an explicit null, so
 * both members appear in every output.
 */
#include "game/models/dto/LeaderboardEntry.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const LeaderboardEntry& value)
{
    j = OrderedJson::object();
    j["User"] = value.User ? OrderedJson(*value.User) : OrderedJson(nullptr);
    j["RaceTime"] = value.RaceTime;
}

void from_json(const nlohmann::json& j, LeaderboardEntry& value)
{
    Json::RequireObject(j, "LeaderboardEntry");
    Runtime::Json::ReadMember(j, "User", value.User);
    Json::ReadInteger(j, "RaceTime", value.RaceTime);
}
} // namespace Montaro::Models::DTO
