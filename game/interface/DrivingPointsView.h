/*
 * Separates what the combo logic may ask of the screen from the widgets that show it. The
 * presenter talks only to the interface, and the view turns those calls into text, visibility
 * changes and timers that run out in Update. SetWidgets supplies the widgets to work on.
 */
#pragma once

#include "game/core/architecture/View.h"
#include "game/interface/TextBuffer.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Image.h"

#include <memory>
#include <string_view>

class IDrivingPointsView
{
public:
    virtual ~IDrivingPointsView() = default;
    virtual void SetValue(float value) = 0;
    virtual void SetMultiplier(float value) = 0;
    virtual void ShowActivity(std::string_view title, const std::shared_ptr<Runtime::Sprite>& icon,
                              float value) = 0;
    // Showing may be put off until a result has closed; hiding takes effect at once.
    virtual void SetValuesVisibility(bool visible) = 0;
    virtual void ShowResult(float value) = 0;
};

// The driving-points combo read-out: the running value and multiplier, one pop-up per activity
// (title, icon, points) and the combo's result for two seconds.
class DrivingPointsView : public Hollowpine::Core::Architecture::View, public IDrivingPointsView
{
public:
    static constexpr float ActivitySeconds = 1.2f;
    static constexpr float ResultSeconds = 2.0f;

    // Plain pointers used only to hand the widgets over; the view keeps the objects and the icon
    // as Refs, which it checks for null before use.
    struct Widgets
    {
        Runtime::GameObject* Values = nullptr; // the value and multiplier, shown during a combo
        Runtime::UI::Text* Value = nullptr;
        Runtime::UI::Text* Multiplier = nullptr;
        Runtime::GameObject* Activity = nullptr; // the pop-up
        Runtime::UI::Text* Title = nullptr;
        Runtime::UI::Image* Icon = nullptr;
        Runtime::UI::Text* ActivityValue = nullptr;
        Runtime::GameObject* Result = nullptr;
        Runtime::UI::Text* ResultValue = nullptr;
    };
    void SetWidgets(const Widgets& widgets);

    void SetValue(float value) override;
    void SetMultiplier(float value) override;
    void ShowActivity(std::string_view title, const std::shared_ptr<Runtime::Sprite>& icon,
                      float value) override;
    void SetValuesVisibility(bool visible) override;
    void ShowResult(float value) override;
    void Update() override;

    // True from the moment the timer is set to 0, so it already holds before the first Update.
    bool ShowingResult() const { return _resultFor >= 0.0f; }
    // ".0" with a '.' separator: 1.5 is "1.5", 2 is "2.0", 0.5 is ".5".
    static void FormatMultiplier(float value, TextBuffer& text);

private:
    static void Show(const Runtime::Ref<Runtime::GameObject>& object, bool shown);

    Runtime::Ref<Runtime::GameObject> _values;
    TextBuffer _value_Text;
    TextBuffer _multiplier_Text;
    Runtime::Ref<Runtime::GameObject> _activity;
    TextBuffer _title_Text;
    Runtime::Ref<Runtime::UI::Image> _icon_Image;
    TextBuffer _activityValue_Text;
    Runtime::Ref<Runtime::GameObject> _result;
    TextBuffer _resultValue_Text;
    float _currentValue = 0.0f;
    // Set when the values were requested during a result; Update shows them once the result
    // closes.
    bool _delayedShowValue = false;
    // Seconds the pop-up has been visible, or negative while it is hidden.
    float _activityFor = -1.0f;
    // The same for the result; ShowingResult depends on the negative value meaning idle.
    float _resultFor = -1.0f;
};
