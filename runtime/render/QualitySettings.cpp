/*
 * Keeps one process-wide quality level and looks up its row in a fixed table; the level is stored
 * as set and clamped only at lookup, so 7 reads back as 7 but selects row 3.
 */
#include "runtime/render/QualitySettings.h"

#include <algorithm>

namespace Runtime
{

namespace
{
constexpr std::array<QualityLevel, 4> LEVELS = {{
    {"Low", 0.25f},
    {"Medium", 0.5f},
    {"High", 0.75f},
    {"Ultra", 1.0f},
}};

struct State
{
    int level = static_cast<int>(QualitySettings::Names.size()) - 1;
    Event<int> changed;
};

State& Get()
{
    static State state;
    return state;
}
} // namespace

int QualitySettings::GetQualityLevel()
{
    return Get().level;
}

void QualitySettings::SetQualityLevel(int level)
{
    State& state = Get();
    if (level == state.level)
        return;
    // Stored before the event is raised, so a handler that asks for the level already gets the new
    // one.
    state.level = level;
    state.changed.Raise(level);
}

int QualitySettings::EffectiveLevel()
{
    return std::clamp(Get().level, 0, LevelCount() - 1);
}

const QualityLevel& QualitySettings::Current()
{
    return LEVELS[static_cast<size_t>(EffectiveLevel())];
}

const QualityLevel& QualitySettings::Level(int index)
{
    return LEVELS[static_cast<size_t>(std::clamp(index, 0, LevelCount() - 1))];
}

Event<int>& QualitySettings::Changed()
{
    return Get().changed;
}

} // namespace Runtime
