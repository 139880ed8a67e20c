#include "runtime/render/QualitySettings.h"

#include <algorithm>

namespace Runtime
{

namespace
{
struct State
{
    std::vector<QualityLevel> levels{
        {"Low", 0.25f},
        {"Medium", 0.5f},
        {"High", 0.75f},
        {"Ultra", 1.0f},
    };
    std::vector<std::string> names{"Low", "Medium", "High", "Ultra"};
    int current = 3;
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
    return Get().current;
}

void QualitySettings::SetQualityLevel(int index, bool)
{
    State& state = Get();
    index = std::clamp(index, 0, static_cast<int>(state.levels.size()) - 1);
    if (index == state.current)
        return;
    state.current = index;
    state.changed.Raise(index);
}

const std::vector<std::string>& QualitySettings::Names()
{
    return Get().names;
}

int QualitySettings::LevelCount()
{
    return static_cast<int>(Get().levels.size());
}

const QualityLevel& QualitySettings::Current()
{
    return Get().levels[static_cast<size_t>(Get().current)];
}

const QualityLevel& QualitySettings::Level(int index)
{
    const auto& levels = Get().levels;
    return levels[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(levels.size()) - 1))];
}

Event<int>& QualitySettings::Changed()
{
    return Get().changed;
}

} // namespace Runtime
