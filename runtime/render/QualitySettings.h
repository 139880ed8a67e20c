#pragma once

#include <array>
#include <string_view>

namespace Runtime
{

// The renderer's quality level: 0 "Low" ... 3 "Ultra". The game sets it; the renderer reads it
// each frame. Main thread only.
class QualitySettings
{
public:
    static constexpr std::array<std::string_view, 4> Names = {"Low", "Medium", "High", "Ultra"};

    static int GetQualityLevel() { return Level(); }
    // Passed on unchanged; the renderer treats a level outside its list as its nearest one.
    static void SetQualityLevel(int level) { Level() = level; }

private:
    static int& Level()
    {
        static int level = static_cast<int>(Names.size()) - 1;
        return level;
    }
};

} // namespace Runtime
