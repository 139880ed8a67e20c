/*
 * Converts a run for upload to and from JSON, with the ghost bytes carried as Base64 text.
 */
#include "game/models/dto/RecordedTrackToUpload.h"

namespace Montaro::Models::DTO
{
void to_json(OrderedJson& j, const RecordedTrackToUpload& value)
{
    j = OrderedJson::object();
    j["UserId"] = value.UserId;
    j["TrackId"] = value.TrackId;
    j["TrackVariantId"] = value.TrackVariantId;
    j["TournamentId"] = value.TournamentId;
    j["RaceTime"] = value.RaceTime;
    j["GhostData"] = Runtime::Base64::Encode(value.GhostData);
}

// The key strings must match those in to_json exactly.
void from_json(const nlohmann::json& j, RecordedTrackToUpload& value)
{
    Json::RequireObject(j, "RecordedTrackToUpload");
    Json::ReadInteger(j, "UserId", value.UserId);
    // The three 32-bit ids throw above 4294967295, whereas UserId and RaceTime accept the full
    // unsigned 64-bit range.
    Json::ReadInteger(j, "TrackId", value.TrackId);
    Json::ReadInteger(j, "TrackVariantId", value.TrackVariantId);
    Json::ReadInteger(j, "TournamentId", value.TournamentId);
    Json::ReadInteger(j, "RaceTime", value.RaceTime);
    Runtime::Json::ReadBytesMember(j, "GhostData", value.GhostData);
}
} // namespace Montaro::Models::DTO
