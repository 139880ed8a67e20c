/*
 * Converts the race counter to and from a JSON object with one member, using the shared helpers
 * from DtoJson.h.
 */
#include "game/models/dto/FinishedRaceCount.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const FinishedRaceCount& value)
{
    j = OrderedJson::object();
    j["Count"] = value.Count;
}

void from_json(const nlohmann::json& j, FinishedRaceCount& value)
{
    Json::RequireObject(j, "FinishedRaceCount");
    Json::ReadInteger(j, "Count", value.Count);
}
} // namespace Montaro::Models::DTO
