#pragma once

#include "runtime/platform/Result.h"

#include <string>
#include <string_view>
#include <vector>

// A track as authored in content/tracks/<name>.json: a closed centre line through control points
// (with the road's width and banking at each), and the layouts (variants) raced on it. Places along a
// layout are fractions of its lap, measured from its start line in its driving direction.
struct TrackData
{
    static constexpr int CurrentFormat = 1;

    struct ControlPoint
    {
        float X = 0, Y = 0, Z = 0;
        float Width = 12.0f;
        float Bank = 0.0f; // degrees; positive lowers the right-hand edge
    };

    struct Ramp
    {
        float At = 0.0f;
        float Length = 8.0f;
        float Height = 0.8f;
    };

    // A reserved place for a track region of a later feature: named and placed, nothing attached.
    struct Region
    {
        std::string Kind; // "SpeedStrip", "NitroBottle", "SpeedTrap", "JumpChain", "TurnApexChain", "Puddle"
        float At = 0.0f;
        float Length = 0.0f;
    };

    struct Variant
    {
        std::string Name;
        bool Reverse = false;
        float Start = 0.0f; // the start line, as a fraction of the centre line from its first point
        std::vector<float> Checkpoints; // intermediates, in driving order
        std::vector<Ramp> Ramps;
        std::vector<Region> Regions;
    };

    std::string Scene;
    float WallHeight = 2.0f;
    float SampleSpacing = 3.0f;
    std::vector<ControlPoint> Points;
    std::vector<Variant> Variants;

    // Checked: format version, at least four points, positive widths, at least one variant, places
    // inside 0..1. The error names what is wrong.
    static Runtime::Result<TrackData> Parse(std::string_view json);
    // From the packed resources, "tracks/<file>".
    static Runtime::Result<TrackData> Load(std::string_view file);
};
