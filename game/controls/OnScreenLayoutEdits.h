#pragma once

#include "runtime/math/Vector2.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// How the player moved and sized the on-screen buttons, per control layout (its index) and button
// (its object name): an offset from where the layout puts it, in canvas units, and a size factor.
class OnScreenLayoutEdits
{
public:
    struct Edit
    {
        Runtime::Vector2 offset;
        float scale = 1.0f;
        bool operator==(const Edit&) const = default;
    };
    static constexpr float MinScale = 0.5f;
    static constexpr float MaxScale = 2.0f;
    // Farther than this from its place a button would leave any screen.
    static constexpr float MaxOffset = 1920.0f;

    // The button's edit; the identity when it has none.
    Edit Get(int layout, std::string_view button) const;
    // Clamped to the limits above; the identity removes the entry.
    void Set(int layout, std::string_view button, Edit edit);
    void ResetLayout(int layout);
    bool Empty() const { return _edits.empty(); }

    // "1;0/Accelerate=12.5,-40,1.25;..." — version, then layout/button=x,y,scale.
    std::string Serialize() const;
    // Unusable entries (garbled, out of range, not numbers) are skipped and described in problems;
    // another version keeps no edit.
    static OnScreenLayoutEdits Parse(std::string_view text, std::vector<std::string>& problems);

    bool operator==(const OnScreenLayoutEdits&) const = default;

private:
    std::map<std::pair<int, std::string>, Edit, std::less<>> _edits;
};
