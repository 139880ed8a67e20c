/*
 * Paints one leaderboard entry into the widgets of a row. SetWidgets stores the widgets and
 * colours; SetData then overwrites number, driver, time and colours together, so a reused row
 * takes on the new entry as a whole.
 */
#include "game/interface/windows/LeaderboardEntryView.h"

#include "game/interface/TimeFormatter.h"

void LeaderboardEntryView::SetWidgets(Runtime::UI::Text* position, DriverDataPresenter* driver,
                                      Runtime::UI::Text* time, Runtime::UI::Image* background,
                                      const std::vector<Runtime::UI::Text*>& highlightedTexts, Colors colors)
{
    _position_Text = TextBuffer(position);
    _driverDataPresenter = driver;
    _time_Text = TextBuffer(time);
    _highlighted_Image = background;
    // Cleared first, so a second call replaces the texts instead of adding to them.
    _highlightedTexts.clear();
    for (Runtime::UI::Text* text : highlightedTexts)
        _highlightedTexts.emplace_back(text);
    _colors = colors;
}

void LeaderboardEntryView::SetData(const LeaderboardEntryData& entry)
{
    _position_Text.Format("%d.", entry.Position);
    if (DriverDataPresenter* driver = _driverDataPresenter.Get())
        driver->SetData(entry.Driver);
    _time_Text.Set(TimeFormatter::Format(entry.Time, _time_Text.Buffer()));
    // Both cases set a colour, since a row reused after the player's would otherwise stay
    // highlighted.
    if (Runtime::UI::Image* image = _highlighted_Image.Get())
        image->SetColor(entry.IsHighlighted ? _colors.HighlightedBG : _colors.NotHighlightedBG);
    for (const auto& text : _highlightedTexts)
        if (Runtime::UI::Text* t = text.Get())
            t->SetColor(entry.IsHighlighted ? _colors.HighlightedText : _colors.NotHighlightedText);
    // Raised last, so listeners find the row already filled.
    OnDataSet.Raise(entry);
}
