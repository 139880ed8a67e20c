#pragma once

#include "runtime/core/Event.h"

#include <array>
#include <string>
#include <string_view>

namespace Runtime
{

// What one quality level turns on. Level 3 ("Ultra") is the best the game uses.
struct QualityLevel
{
    std::string_view name;
    // Share of each particle system's maximum that may be alive (1 = all).
    float particleBudget = 1.0f;
};

// The renderer's quality level: 0 "Low" ... 3 "Ultra" (3 at start). The game sets it; the renderer
// and effects read it. Main thread only.
class QualitySettings
{
public:
    static constexpr std::array<std::string_view, 4> Names = {"Low", "Medium", "High", "Ultra"};

    static int GetQualityLevel();
    // Passed on unchanged (GetQualityLevel returns it as set); the renderer treats a level outside
    // its list as its nearest one (EffectiveLevel).
    static void SetQualityLevel(int level);
    static int LevelCount() { return static_cast<int>(Names.size()); }
    // The level in use: the one set, clamped to the list.
    static int EffectiveLevel();
    static const QualityLevel& Current();
    static const QualityLevel& Level(int index);
    // Raised with the new level (as set) after a change.
    static Event<int>& Changed();
};

} // namespace Runtime
