/*
 * Writes split rows into a fixed set of widgets, held as references that are checked before each
 * use. SetWidgets fixes the capacity and hides every row; after that SetRowCount decides which
 * rows are visible and SetRow only fills them.
 */
#include "game/interface/SplitListView.h"

#include "game/interface/TimeFormatter.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"

#include <array>
#include <string>

void SplitListView::SetWidgets(Runtime::UI::Text* title, std::vector<Row> rows, const GapPalette& palette,
                               const GapPalette& colourBlind)
{
    _title = title;
    _rows.clear();
    for (const Row& row : rows)
        _rows.push_back({row.Root, row.Label, row.Time, row.Gap});
    _palette = palette;
    _colourBlind = colourBlind;
    SetRowCount(0);
}

void SplitListView::SetTitle(std::string_view title)
{
    if (Runtime::UI::Text* text = _title.Get())
        text->SetText(title);
}

void SplitListView::SetRowCount(size_t count)
{
    for (size_t i = 0; i < _rows.size(); ++i)
        if (Runtime::GameObject* root = _rows[i].Root.Get())
            root->SetActive(i < count);
}

void SplitListView::SetRow(size_t row, std::string_view label, float time, std::optional<float> gap,
                           bool colourBlind)
{
    // Rows beyond the capacity are dropped, so the caller may pass more splits than there are
    // widgets.
    if (row >= _rows.size())
        return;
    RowRefs& refs = _rows[row];
    if (Runtime::UI::Text* text = refs.Label.Get())
        text->SetText(label);
    if (Runtime::UI::Text* text = refs.Time.Get())
        text->SetText(TimeFormatter::GetFormattedTime(time));
    Runtime::UI::Text* text = refs.Gap.Get();
    if (!text)
        return;
    if (!gap)
    {
        text->SetText("\xE2\x80\x94"); // — nothing to compare with
        text->SetColor(_palette.Equal);
        return;
    }
    std::array<char, 32> buffer{};
    const size_t length = SplitTimes::FormatGap(*gap, buffer);
    // The sign comes from the gap rounded to milliseconds, as the digits do, so text, mark and
    // colour agree: 0.0004 shows as ±0.000 in the Equal colour.
    const SplitTimes::Sign sign = SplitTimes::SignOf(*gap);
    // The explicit length keeps the buffer's unused NUL bytes out of the string.
    text->SetText(std::string(buffer.data(), length) + " " + GapView::MarkOf(sign));
    text->SetColor((colourBlind ? _colourBlind : _palette).Of(sign));
}
