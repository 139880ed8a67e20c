#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/SplitTimes.h"
#include "game/interface/TextBuffer.h"
#include "runtime/math/Color.h"
#include "runtime/ui/Image.h"

// The colours of ahead, level and behind; one palette for most players, one for colour-blind ones.
struct GapPalette
{
    Runtime::Color Ahead;
    Runtime::Color Equal;
    Runtime::Color Behind;
    const Runtime::Color& Of(SplitTimes::Sign sign) const
    {
        return sign == SplitTimes::Sign::Ahead ? Ahead : sign == SplitTimes::Sign::Behind ? Behind : Equal;
    }
};

class IGapView
{
public:
    virtual ~IGapView() = default;
    virtual void ShowGap(float gap, bool colourBlind) = 0;
    virtual void HideGap() = 0;
};

// The gap at the last checkpoint under the race clock: "−0.352" with a ▼ when ahead, "+0.352" with
// a ▲ when behind, in the palette's colour on a backing plate, so sign and shape tell it without
// the colour.
class GapView : public Hollowpine::Core::Architecture::View, public IGapView
{
public:
    struct Widgets
    {
        Runtime::GameObject* Root = nullptr; // shown while a gap is up
        Runtime::UI::Text* Gap = nullptr;
        Runtime::UI::Text* Mark = nullptr;
        Runtime::UI::Image* Plate = nullptr;
    };
    void SetWidgets(const Widgets& widgets, const GapPalette& palette, const GapPalette& colourBlind);

    void ShowGap(float gap, bool colourBlind) override;
    void HideGap() override;

    const Runtime::Color& ShownColor() const { return _shownColor; }
    const GapPalette& Palette(bool colourBlind) const { return colourBlind ? _colourBlind : _palette; }

    // "▼" ahead, "▲" behind, "=" level.
    static const char* MarkOf(SplitTimes::Sign sign);

private:
    Runtime::Ref<Runtime::GameObject> _root;
    TextBuffer _gap;
    TextBuffer _mark;
    Runtime::Ref<Runtime::UI::Image> _plate;
    GapPalette _palette;
    GapPalette _colourBlind;
    Runtime::Color _shownColor;
};
