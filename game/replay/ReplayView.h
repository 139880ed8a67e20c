#pragma once

#include "game/interface/TextBuffer.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"

#include <array>
#include <cstddef>
#include <string_view>

// The viewer's controls: play/pause, the time bar and the time read-out, the five speeds, the
// camera mode, the followed car and Back. Raises what the player does; shows what it is told.
class ReplayView : public Runtime::Component
{
public:
    static constexpr size_t SpeedCount = 5;

    struct Widgets
    {
        Runtime::UI::Button* Play = nullptr;
        Runtime::UI::Text* PlayCaption = nullptr;
        Runtime::UI::Slider* TimeBar = nullptr;
        Runtime::UI::Text* Time = nullptr;
        Runtime::UI::Text* Duration = nullptr;
        std::array<Runtime::UI::Button*, SpeedCount> Speeds{};
        std::array<Runtime::UI::Image*, SpeedCount> SpeedMarks{};
        Runtime::UI::Button* Camera = nullptr;
        Runtime::UI::Text* CameraCaption = nullptr;
        Runtime::UI::Button* NextCar = nullptr;
        Runtime::UI::Text* Followed = nullptr;
        Runtime::UI::Button* Back = nullptr;
        Runtime::Color SpeedChosen;
        Runtime::Color SpeedOther;
    };
    void SetWidgets(const Widgets& widgets);

    Runtime::Event<> OnPlayClicked;
    Runtime::Event<float> OnTimeBarMoved; // 0 … 1
    Runtime::Event<size_t> OnSpeedChosen;
    Runtime::Event<> OnCameraClicked;
    Runtime::Event<> OnNextCarClicked;
    Runtime::Event<> OnBackClicked;

    // What the navigation keys select first: the play button.
    Runtime::GameObject* FirstSelected() const;

    // Texts go through fixed buffers and change only when they differ: nothing is allocated per frame.
    void ShowTime(float time, float normalized);
    void ShowDuration(float duration);
    void ShowPlaying(bool playing);
    void ShowSpeed(size_t index);
    void ShowOrbit(bool orbit);
    void ShowFollowed(std::string_view name);

private:
    Runtime::Ref<Runtime::UI::Slider> _timeBar;
    Runtime::Ref<Runtime::UI::Button> _play;
    TextBuffer _time;
    TextBuffer _duration;
    TextBuffer _playCaption;
    TextBuffer _cameraCaption;
    TextBuffer _followed;
    std::array<Runtime::Ref<Runtime::UI::Image>, SpeedCount> _speedMarks;
    Runtime::Color _speedChosen;
    Runtime::Color _speedOther;
    int _shownPlaying = -1;
    int _shownOrbit = -1;
    size_t _shownSpeed = SpeedCount;
};
