#pragma once

#include "game/ghosts/format/GhostRecordFileData.h"

#include <nlohmann/json.hpp>

// The readable JSON form of a ghost record used by "montaro-tools ghost": the version, every field by
// its own name, and the frames with Time, Position [x, y, z] and RotationEuler [x, y, z].
namespace GhostJson
{
nlohmann::ordered_json ToJson(const GhostRecordFileData& record, int version);
// Throws GhostFormatError("Invalid input format: ...") when the JSON does not describe a record.
GhostRecordFileData FromJson(const nlohmann::json& json);
} // namespace GhostJson
