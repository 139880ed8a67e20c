/*
 * Turns the JSON text of a track into a checked TrackData, or into a failed Result that says what
 * was wrong. Load fetches the text from the packed resources and hands it to Parse, which reads
 * the top-level values, then the control points, then the variants through ReadVariant. The
 * helpers report bad values by throwing, and Parse catches these together with the JSON library's
 * type errors, so both end as a failed Result. The caller gets a whole track or an error, not a
 * half-filled one.
 */
#include "content/tracks/TrackData.h"

#include "runtime/platform/Paths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace
{
using nlohmann::json;

constexpr size_t MaxTrackFileBytes = 1 << 20;
// Parse's error text spells this number out, so change both together.
constexpr size_t MaxControlPoints = 4096;

// A missing name gives the fallback, but a name present with another type, null included, throws.
// The finite check runs on the converted float, so a number too large for float is refused as
// well.
float ReadFloat(const json& object, const char* name, float fallback)
{
    auto it = object.find(name);
    if (it == object.end())
        return fallback;
    if (!it->is_number())
        throw std::invalid_argument(std::string(name) + " must be a number");
    const float value = it->get<float>();
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string(name) + " must be finite");
    return value;
}

// A missing name counts as 0, the start of the lap. 1 is refused because on a closed lap it is the
// same place as 0.
float ReadFraction(const json& object, const char* name)
{
    const float value = ReadFloat(object, name, 0.0f);
    if (value < 0.0f || value >= 1.0f)
        throw std::invalid_argument(std::string(name) + " must lie in 0..1 (a fraction of the lap)");
    return value;
}

TrackData::Variant ReadVariant(const json& object)
{
    TrackData::Variant variant;
    variant.Name = object.value("Name", std::string());
    variant.Reverse = object.value("Reverse", false);
    variant.Start = ReadFraction(object, "Start");
    for (const json& at : object.value("Checkpoints", json::array()))
    {
        if (!at.is_number())
            throw std::invalid_argument("Checkpoints must be numbers");
        const float value = at.get<float>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(value > 0.0f && value < 1.0f))
            throw std::invalid_argument("a checkpoint must lie strictly between the start (0) and 1");
        // Equal neighbours are refused as well: 0.25, 0.5 passes, while 0.5, 0.5 throws.
        if (!variant.Checkpoints.empty() && value <= variant.Checkpoints.back())
            throw std::invalid_argument("checkpoints must be in driving order");
        variant.Checkpoints.push_back(value);
    }
    for (const json& ramp : object.value("Ramps", json::array()))
        variant.Ramps.push_back(TrackData::Ramp{ReadFraction(ramp, "At"), ReadFloat(ramp, "Length", 8.0f),
                                                ReadFloat(ramp, "Height", 0.8f)});
    for (const json& region : object.value("Regions", json::array()))
        variant.Regions.push_back(TrackData::Region{region.value("Kind", std::string("Region")),
                                                    ReadFraction(region, "At"),
                                                    ReadFloat(region, "Length", 0.0f)});
    return variant;
}
} // namespace

Runtime::Result<TrackData> TrackData::Parse(std::string_view text)
{
    // With exceptions switched off, malformed text comes back as a discarded value, so this can
    // stand outside the try block.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
        return Runtime::Result<TrackData>::Fail("track file is not a JSON object");
    try
    {
        // A missing Format reads as 0, which differs from CurrentFormat and so fails.
        const int format = root.value("Format", 0);
        if (format != CurrentFormat)
            return Runtime::Result<TrackData>::Fail("track file format " + std::to_string(format) +
                                                    " cannot be read (this build reads format " +
                                                    std::to_string(CurrentFormat) + ")");
        TrackData track;
        track.Scene = root.value("Scene", std::string());
        track.WallHeight = ReadFloat(root, "WallHeight", track.WallHeight);
        track.SampleSpacing = ReadFloat(root, "SampleSpacing", track.SampleSpacing);
        // TrackSpline divides the length of the line by this spacing, so zero or a tiny value must
        // not get through.
        if (track.SampleSpacing < 0.5f)
            return Runtime::Result<TrackData>::Fail("SampleSpacing must be at least 0.5 m");
        const json points = root.value("Points", json::array());
        if (points.size() < 4 || points.size() > MaxControlPoints)
            return Runtime::Result<TrackData>::Fail("a track needs 4 to 4096 control points");
        for (const json& p : points)
        {
            if (!p.is_array() || p.size() < 3 || p.size() > 5)
                return Runtime::Result<TrackData>::Fail("a control point is [x, y, z, width, bank]");
            // Covers the optional width and bank too, so the reads below need no type checks of
            // their own.
            for (const json& v : p)
            {
                if (!v.is_number() || !std::isfinite(v.get<float>()))
                    return Runtime::Result<TrackData>::Fail("control point values must be finite numbers");
            }
            ControlPoint point;
            point.X = p[0].get<float>();
            point.Y = p[1].get<float>();
            point.Z = p[2].get<float>();
            // A point of three values keeps the defaults of ControlPoint, width 12 and bank 0.
            if (p.size() > 3)
                point.Width = p[3].get<float>();
            if (p.size() > 4)
                point.Bank = p[4].get<float>();
            if (point.Width < 4.0f || point.Width > 60.0f)
                return Runtime::Result<TrackData>::Fail("road width must lie in 4..60 m");
            if (std::fabs(point.Bank) > 30.0f)
                return Runtime::Result<TrackData>::Fail("banking must lie in -30..30 degrees");
            track.Points.push_back(point);
        }
        for (const json& variant : root.value("Variants", json::array()))
            track.Variants.push_back(ReadVariant(variant));
        if (track.Variants.empty())
            return Runtime::Result<TrackData>::Fail("a track needs at least one variant");
        return Runtime::Result<TrackData>::Ok(std::move(track));
    }
    catch (const std::exception& error)
    {
        return Runtime::Result<TrackData>::Fail(std::string("track file: ") + error.what());
    }
}

Runtime::Result<TrackData> TrackData::Load(std::string_view file)
{
    Runtime::Result<std::string> text =
        Runtime::Paths::ReadResourceText("tracks/" + std::string(file), MaxTrackFileBytes);
    if (!text)
        return Runtime::Result<TrackData>::Fail(text.Error());
    return Parse(text.Value());
}
