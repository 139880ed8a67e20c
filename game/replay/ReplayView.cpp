/*
 * Connects the viewer's widgets to its events in one direction and to the displayed state in the
 * other. SetWidgets comes first: it takes the texts, marks and colours and subscribes handlers
 * that only raise the view's events. The Show methods then write into those widgets, and the ones
 * for playing, speed and orbit remember the last value, so a repeated call leaves the widgets
 * alone.
 */
#include "game/replay/ReplayView.h"

#include "game/interface/TimeFormatter.h"

#include <span>

namespace
{
template <class F> void OnClick(Runtime::UI::Button* button, ReplayView& view, F raise)
{
    // A layout may leave a button out; its event is then not raised from here.
    if (button == nullptr)
        return;
    button->onClick.Subscribe(
        [ref = Runtime::Ref<ReplayView>(view), raise]
        {
            if (ReplayView* v = ref.Get())
                raise(*v);
        });
}
} // namespace

void ReplayView::SetWidgets(const Widgets& w)
{
    _time = TextBuffer(w.Time);
    _duration = TextBuffer(w.Duration);
    _playCaption = TextBuffer(w.PlayCaption);
    _cameraCaption = TextBuffer(w.CameraCaption);
    _followed = TextBuffer(w.Followed);
    _speedChosen = w.SpeedChosen;
    _speedOther = w.SpeedOther;
    if (w.Play != nullptr)
        _play = *w.Play;
    OnClick(w.Play, *this, [](ReplayView& v) { v.OnPlayClicked.Raise(); });
    OnClick(w.Camera, *this, [](ReplayView& v) { v.OnCameraClicked.Raise(); });
    OnClick(w.NextCar, *this, [](ReplayView& v) { v.OnNextCarClicked.Raise(); });
    OnClick(w.Back, *this, [](ReplayView& v) { v.OnBackClicked.Raise(); });
    for (size_t i = 0; i < SpeedCount; ++i)
    {
        OnClick(w.Speeds[i], *this, [i](ReplayView& v) { v.OnSpeedChosen.Raise(i); });
        if (w.SpeedMarks[i] != nullptr)
            _speedMarks[i] = *w.SpeedMarks[i];
    }
    if (w.TimeBar != nullptr)
    {
        _timeBar = *w.TimeBar;
        w.TimeBar->SetRange(0.0f, 1.0f);
        // Only the player's moves arrive here: the view sets the bar without notifying.
        w.TimeBar->onValueChanged.Subscribe(
            [ref = Runtime::Ref<ReplayView>(*this)](float value)
            {
                if (ReplayView* v = ref.Get())
                    v->OnTimeBarMoved.Raise(value);
            });
    }
}

Runtime::GameObject* ReplayView::FirstSelected() const
{
    const Runtime::UI::Button* play = _play.Get();
    return play ? &play->GetGameObject() : nullptr;
}

void ReplayView::ShowTime(float time, float normalized)
{
    // The text is formatted in place in the buffer that Set then receives a view of.
    _time.Set(TimeFormatter::Format(time, _time.Buffer()));
    // A notifying setter would raise OnTimeBarMoved, as if the player had dragged the bar.
    if (Runtime::UI::Slider* bar = _timeBar.Get())
        bar->SetValueWithoutNotify(normalized);
}

void ReplayView::ShowDuration(float duration)
{
    // Two characters are taken by the prefix, so the time is written from index 2 and the length
    // grows by 2: a time of 8 characters gives a view of 10.
    std::array<char, 64>& buffer = _duration.Buffer();
    buffer[0] = '/';
    buffer[1] = ' ';
    const std::string_view time = TimeFormatter::Format(duration, std::span<char>(buffer).subspan(2));
    _duration.Set({buffer.data(), time.size() + 2});
}

void ReplayView::ShowPlaying(bool playing)
{
    // The remembered value starts at -1, which equals neither 0 nor 1, so the first call sets the
    // caption.
    if (_shownPlaying == static_cast<int>(playing))
        return;
    _shownPlaying = playing;
    _playCaption.Set(playing ? "PAUSE" : "PLAY");
}

void ReplayView::ShowSpeed(size_t index)
{
    // The remembered index starts at 5, one past the last speed, so a first call with 0 to 4
    // colours the marks.
    if (_shownSpeed == index)
        return;
    _shownSpeed = index;
    for (size_t i = 0; i < SpeedCount; ++i)
        if (Runtime::UI::Image* face = _speedMarks[i].Get())
            face->SetColor(i == index ? _speedChosen : _speedOther);
}

void ReplayView::ShowOrbit(bool orbit)
{
    if (_shownOrbit == static_cast<int>(orbit))
        return;
    _shownOrbit = orbit;
    _cameraCaption.Set(orbit ? "ORBIT" : "CHASE");
}

void ReplayView::ShowFollowed(std::string_view name)
{
    _followed.Set(name);
}
