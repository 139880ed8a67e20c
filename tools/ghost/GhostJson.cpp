/*
 * Converts a GhostRecordFileData to JSON and back, checking the JSON strictly on the way in.
 * ToJson builds an ordered document through Number and Triple, so keys print in the order they are
 * set. FromJson reads the same keys apart from the version, and its helpers report each problem
 * they find through Invalid, which throws GhostFormatError. The caller therefore needs one catch
 * for a bad document.
 */
#include "tools/ghost/GhostJson.h"

#include "game/ghosts/format/GhostFormatError.h"
#include "game/models/dto/DtoJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace
{
// Floats print as their shortest decimal form ("0.1", not "0.10000000149011612") and read back exactly.
nlohmann::ordered_json Number(float value)
{
    // JSON has no NaN or infinity, so these become null. ReadFloat refuses null, so such a record
    // can be printed but not read back.
    if (!std::isfinite(value))
        return nullptr;
    char text[32];
    // to_chars writes no terminating zero, so the text is cut at the returned end. Reading it as a
    // double makes the JSON writer print the same short decimal instead of the widened float.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::stod(std::string(text, end));
}

nlohmann::ordered_json Triple(const Runtime::Vector3& v)
{
    return nlohmann::ordered_json::array({Number(v.x), Number(v.y), Number(v.z)});
}

// Being noreturn, it lets callers use an iterator or value right after the check that guards it.
[[noreturn]] void Invalid(const std::string& why)
{
    throw GhostFormatError("Invalid input format: " + why);
}

float ReadFloat(const nlohmann::json& value, const std::string& what)
{
    if (!value.is_number())
        Invalid(what + " must be a number");
    // The value is read as a double so that its range is checked before narrowing. 1e39 is a fine
    // double but exceeds the largest float, about 3.4e38.
    const double number = value.get<double>();
    if (std::fabs(number) > std::numeric_limits<float>::max())
        Invalid(what + " is out of range");
    return static_cast<float>(number);
}

Runtime::Vector3 ReadTriple(const nlohmann::json& frame, const char* key, size_t index)
{
    const std::string what = "Frames[" + std::to_string(index) + "]." + key;
    auto it = frame.find(key);
    // The order of these tests matters: the iterator may be used only once it is known not to be
    // the end.
    if (it == frame.end() || !it->is_array() || it->size() != 3)
        Invalid(what + " must be an array of three numbers");
    return {ReadFloat((*it)[0], what), ReadFloat((*it)[1], what), ReadFloat((*it)[2], what)};
}

template <class T> void ReadInteger(const nlohmann::json& json, const char* key, T& target)
{
    // Translates the shared reader's JsonError into GhostFormatError, the type that the encode
    // command catches.
    try
    {
        Montaro::Models::DTO::Json::ReadInteger(json, key, target);
    }
    catch (const Runtime::JsonError&)
    {
        Invalid(std::string(key) + " must be an integer in range");
    }
}
} // namespace

namespace GhostJson
{
nlohmann::ordered_json ToJson(const GhostRecordFileData& record, int version)
{
    nlohmann::ordered_json json;
    json["version"] = version;
    json["RacerId"] = record.RacerId;
    json["RacerName"] = record.RacerName;
    json["RacerNumberData"] = record.RacerNumberData;
    json["CarId"] = record.CarId;
    json["CarSkinID"] = record.CarSkinID;
    json["CarColorPrimaryId"] = record.CarColorPrimaryId;
    json["CarColorSecondaryId"] = record.CarColorSecondaryId;
    json["CarColorTertiaryId"] = record.CarColorTertiaryId;
    json["CarDecalID"] = record.CarDecalID;
    json["CarDecalPositionsVariantID"] = record.CarDecalPositionsVariantID;
    json["CarRoofDecorationID"] = record.CarRoofDecorationID;
    json["CarRoofDecorationPositionsVariantID"] = record.CarRoofDecorationPositionsVariantID;
    json["RaceTime"] = Number(record.RaceTime);
    // ordered_json keeps its members in a vector, so adding another key to json could move them
    // and leave this reference dangling. Frames must stay the last key set while the reference is
    // in use.
    auto& frames = json["Frames"] = nlohmann::ordered_json::array();
    for (const GhostMovementFrame& frame : record.Frames)
    {
        nlohmann::ordered_json f;
        f["Time"] = Number(frame.Time);
        f["Position"] = Triple(frame.Position);
        f["RotationEuler"] = Triple(frame.RotationEuler);
        frames.push_back(std::move(f));
    }
    return json;
}

GhostRecordFileData FromJson(const nlohmann::json& json)
{
    if (!json.is_object())
        Invalid("the document must be a JSON object");
    GhostRecordFileData record;
    ReadInteger(json, "RacerId", record.RacerId);
    // A missing name keeps the record's default, while a name of another type is refused. RaceTime
    // below follows the same rule.
    if (auto it = json.find("RacerName"); it != json.end())
    {
        if (!it->is_string())
            Invalid("RacerName must be text");
        record.RacerName = it->get<std::string>();
    }
    ReadInteger(json, "RacerNumberData", record.RacerNumberData);
    ReadInteger(json, "CarId", record.CarId);
    ReadInteger(json, "CarSkinID", record.CarSkinID);
    ReadInteger(json, "CarColorPrimaryId", record.CarColorPrimaryId);
    ReadInteger(json, "CarColorSecondaryId", record.CarColorSecondaryId);
    ReadInteger(json, "CarColorTertiaryId", record.CarColorTertiaryId);
    ReadInteger(json, "CarDecalID", record.CarDecalID);
    ReadInteger(json, "CarDecalPositionsVariantID", record.CarDecalPositionsVariantID);
    ReadInteger(json, "CarRoofDecorationID", record.CarRoofDecorationID);
    ReadInteger(json, "CarRoofDecorationPositionsVariantID", record.CarRoofDecorationPositionsVariantID);
    if (auto it = json.find("RaceTime"); it != json.end())
        record.RaceTime = ReadFloat(*it, "RaceTime");
    // Unlike the name and race time, the frames are required and at least one must be given.
    auto frames = json.find("Frames");
    if (frames == json.end() || !frames->is_array() || frames->empty())
        Invalid("Frames must be a non-empty array");
    // The count must fit a signed 32-bit integer, and this is checked before any memory is
    // reserved for it.
    if (frames->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        Invalid("too many frames");
    record.Frames.reserve(frames->size());
    for (size_t i = 0; i < frames->size(); ++i)
    {
        const nlohmann::json& f = (*frames)[i];
        // Time must be known to exist before f["Time"] below, because operator[] on a const JSON
        // object has undefined behaviour for a missing key. ReadTriple checks the other two keys
        // itself.
        if (!f.is_object() || !f.contains("Time"))
            Invalid("Frames[" + std::to_string(i) +
                    "] must be an object with Time, Position and RotationEuler");
        GhostMovementFrame frame;
        frame.Time = ReadFloat(f["Time"], "Frames[" + std::to_string(i) + "].Time");
        frame.Position = ReadTriple(f, "Position", i);
        frame.RotationEuler = ReadTriple(f, "RotationEuler", i);
        record.Frames.push_back(frame);
    }
    return record;
}
} // namespace GhostJson
