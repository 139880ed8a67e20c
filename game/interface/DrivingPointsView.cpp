/*
 * Drives the combo read-out with two timers that Update advances. A timer at -1 is idle, and
 * setting it to 0 starts it. The result takes priority over the rest: while it is on screen, new
 * pop-ups are dropped and a request to show the values waits until it closes.
 */
#include "game/interface/DrivingPointsView.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"

#include <algorithm>

void DrivingPointsView::SetWidgets(const Widgets& widgets)
{
    _values = widgets.Values;
    _value_Text = TextBuffer(widgets.Value);
    _multiplier_Text = TextBuffer(widgets.Multiplier);
    _activity = widgets.Activity;
    _title_Text = TextBuffer(widgets.Title);
    _icon_Image = widgets.Icon;
    _activityValue_Text = TextBuffer(widgets.ActivityValue);
    _result = widgets.Result;
    _resultValue_Text = TextBuffer(widgets.ResultValue);
}

void DrivingPointsView::Show(const Runtime::Ref<Runtime::GameObject>& object, bool shown)
{
    // Calls SetActive only on a real change, and skips an object that is null.
    if (Runtime::GameObject* go = object.Get(); go && go->ActiveSelf() != shown)
        go->SetActive(shown);
}

void DrivingPointsView::FormatMultiplier(float value, TextBuffer& text)
{
    std::array<char, 64>& buffer = text.Buffer();
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.1f", value);
    if (written < 0)
        return;
    // snprintf returns the length the full text would need, which can exceed the buffer, so it is
    // capped at what was actually stored.
    std::string_view shown(buffer.data(), std::min(static_cast<size_t>(written), buffer.size() - 1));
    // The ".0" format writes no digit before the point when the whole part is zero.
    if (shown.starts_with("0."))
        shown.remove_prefix(1);
    else if (shown.starts_with("-0."))
    {
        // Moves the minus sign over the zero: "-0.5" becomes "--.5", and the view from the second
        // character is "-.5".
        buffer[1] = '-';
        shown = std::string_view(buffer.data() + 1, shown.size() - 1);
    }
    text.Set(shown);
}

void DrivingPointsView::SetValue(float value)
{
    _value_Text.Format("%.7g", value);
    _currentValue = value;
}

void DrivingPointsView::SetMultiplier(float value)
{
    FormatMultiplier(value, _multiplier_Text);
}

void DrivingPointsView::ShowActivity(std::string_view title, const std::shared_ptr<Runtime::Sprite>& icon,
                                     float value)
{
    if (ShowingResult())
        return;
    _title_Text.Set(title);
    if (Runtime::UI::Image* image = _icon_Image.Get())
        image->SetSprite(icon);
    _activityValue_Text.Format("%.7g", value);
    Show(_activity, true);
    // Restarts the time, so an activity arriving during another's pop-up gets its full 1.2
    // seconds.
    _activityFor = 0.0f;
}

void DrivingPointsView::SetValuesVisibility(bool visible)
{
    if (!visible)
    {
        Show(_values, false);
        return;
    }
    if (ShowingResult())
    {
        _delayedShowValue = true;
        return;
    }
    _delayedShowValue = false;
    Show(_values, true);
}

void DrivingPointsView::ShowResult(float value)
{
    _currentValue = 0.0f;
    // The fraction is cut off, not rounded: 149.9 is shown as 149.
    _resultValue_Text.Format("%d", static_cast<int>(value));
    Show(_activity, false);
    _activityFor = -1.0f;
    Show(_result, true);
    _resultFor = 0.0f;
}

void DrivingPointsView::Update()
{
    const float delta = Runtime::Time::DeltaTime();
    if (_activityFor >= 0.0f && (_activityFor += delta) >= ActivitySeconds)
    {
        _activityFor = -1.0f;
        Show(_activity, false);
    }
    if (_resultFor >= 0.0f && (_resultFor += delta) >= ResultSeconds)
    {
        // Must come before SetValuesVisibility, which would otherwise still see a result showing
        // and postpone the values again.
        _resultFor = -1.0f;
        Show(_result, false);
        if (_delayedShowValue)
            SetValuesVisibility(true);
    }
}
