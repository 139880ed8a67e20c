/*
 * Draws a gap as text, mark and colours. The sign of the gap picks both the mark and the palette
 * entry, and the root object is switched on last, once its contents are set. Each widget may be
 * absent and is then skipped.
 */
#include "game/interface/GapView.h"

#include "runtime/core/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

void GapView::SetWidgets(const Widgets& widgets, const GapPalette& palette, const GapPalette& colourBlind)
{
    _root = widgets.Root;
    _gap = TextBuffer(widgets.Gap);
    _mark = TextBuffer(widgets.Mark);
    _plate = widgets.Plate;
    _palette = palette;
    _colourBlind = colourBlind;
    HideGap();
}

const char* GapView::MarkOf(SplitTimes::Sign sign)
{
    switch (sign)
    {
    case SplitTimes::Sign::Ahead:
        // The UTF-8 bytes are written as escapes, so the string does not depend on the encoding
        // the source is read in.
        return "\xE2\x96\xBC"; // ▼
    case SplitTimes::Sign::Behind:
        return "\xE2\x96\xB2"; // ▲
    case SplitTimes::Sign::Equal:
        break;
    }
    return "=";
}

void GapView::ShowGap(float gap, bool colourBlind)
{
    const SplitTimes::Sign sign = SplitTimes::SignOf(gap);
    // The text is formatted in the label's own buffer, and Set receives a view that begins at that
    // buffer's start.
    _gap.Set({_gap.Buffer().data(), SplitTimes::FormatGap(gap, _gap.Buffer())});
    _mark.Set(MarkOf(sign));
    // Stored even when there are no widgets, so ShownColor() still tells the choice.
    _shownColor = Palette(colourBlind).Of(sign);
    if (Runtime::UI::Text* text = _gap.Get())
        text->SetColor(_shownColor);
    if (Runtime::UI::Text* mark = _mark.Get())
        mark->SetColor(_shownColor);
    if (Runtime::UI::Image* plate = _plate.Get())
        plate->SetColor(
            Runtime::Color(_shownColor.r * 0.25f, _shownColor.g * 0.25f, _shownColor.b * 0.25f, 0.7f));
    if (Runtime::GameObject* root = _root.Get())
        root->SetActive(true);
}

void GapView::HideGap()
{
    if (Runtime::GameObject* root = _root.Get())
        root->SetActive(false);
}
