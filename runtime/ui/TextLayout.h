#pragma once

#include "runtime/math/Vector2.h"
#include "runtime/ui/Font.h"
#include "runtime/ui/RectTransform.h"

#include <string_view>
#include <vector>

namespace Runtime::UI
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings
{
    // The em, in UI units.
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Extra room between neighbouring characters, in hundredths of the em (negative tightens).
    float characterSpacing = 0.0f;
    // Multiplies the font's own line height.
    float lineSpacing = 1.0f;
};

// One character's box in the rectangle's space.
using GlyphQuad = GlyphBox;

// Lays UTF-8 `text` out in `rect`: lines broken at '\n' only, each aligned on its own, the block
// aligned vertically by the font's ascent and descent. Characters the atlas lacks show as '?'.
// `quads` is refilled (its capacity kept); spaces make no quad. Returns the block's size.
Vector2 LayoutText(const FontAtlas& atlas, std::string_view text, const TextSettings& settings,
                   const Rect& rect, std::vector<GlyphQuad>& quads);

// Next code point of UTF-8 text from `at` (advanced past it); U+FFFD for a broken sequence.
uint32_t NextCodepoint(std::string_view text, size_t& at);

} // namespace Runtime::UI
