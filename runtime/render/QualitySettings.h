#pragma once

#include "runtime/core/Event.h"

#include <string>
#include <vector>

namespace Runtime
{

// What one quality level turns on. Level 3 ("Ultra") is the best the game uses.
struct QualityLevel
{
    std::string name;
    // Share of each particle system's maximum that may be alive (1 = all).
    float particleBudget = 1.0f;
};

// The quality levels "Low", "Medium", "High", "Ultra" (index 0..3) and the current one (3 at start).
// The settings apply the player's choice here; effects read it.
class QualitySettings
{
public:
    static int GetQualityLevel();
    // Indices outside the levels are clamped to the nearest one.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& Names();
    static int LevelCount();
    static const QualityLevel& Current();
    static const QualityLevel& Level(int index);
    // Raised with the new index after a change.
    static Event<int>& Changed();
};

} // namespace Runtime
