#include "game/interface/windows/LeaderboardEntryView.h"

#include "game/interface/TimeFormatter.h"
#include "game/models/application/UserProfile.h"

void LeaderboardEntryView::SetWidgets(Runtime::UI::Text* position, Runtime::UI::Text* driver,
                                      Runtime::UI::Text* time, Runtime::UI::Image* background, Colors colors)
{
    _position_Text = TextBuffer(position);
    _driver_Text = TextBuffer(driver);
    _time_Text = TextBuffer(time);
    _highlighted_Image = background;
    _highlightedTexts = {Runtime::Ref<Runtime::UI::Text>(position), Runtime::Ref<Runtime::UI::Text>(driver),
                         Runtime::Ref<Runtime::UI::Text>(time)};
    _colors = colors;
}

void LeaderboardEntryView::SetData(const LeaderboardEntryData& entry)
{
    _position_Text.Format("%d.", entry.Position);
    const auto& user = entry.Driver ? entry.Driver->User : nullptr;
    _driver_Text.Set(user ? std::string_view(user->Username()) : std::string_view());
    _time_Text.Set(TimeFormatter::Format(entry.Time, _time_Text.Buffer()));
    if (Runtime::UI::Image* image = _highlighted_Image.Get())
        image->SetColor(entry.IsHighlighted ? _colors.HighlightedBG : _colors.NotHighlightedBG);
    for (const auto& text : _highlightedTexts)
        if (Runtime::UI::Text* t = text.Get())
            t->SetColor(entry.IsHighlighted ? _colors.HighlightedText : _colors.NotHighlightedText);
    OnDataSet.Raise(entry);
}
