/*
 * Maps a slider value to a colour and paints it on each graphic that still exists, once on waking
 * and again at every slider change.
 */
#include "game/menus/components/SliderColorSetter.h"

#include "runtime/ui/Slider.h"

void SliderColorSetter::Awake()
{
    if (Runtime::UI::Slider* slider = GetComponent<Runtime::UI::Slider>())
    {
        UI_OnSliderValueChange(slider->Value());
        _slider =
            slider->onValueChanged.SubscribeScoped([this](float value) { UI_OnSliderValueChange(value); });
    }
}

Runtime::Color SliderColorSetter::ColorFor(float value) const
{
    // List order settles shared bounds: with ranges 0 to 0.5 and 0.5 to 1, a value of 0.5 takes
    // the earlier entry's colour.
    for (const ColorSettings& settings : _colorSettings)
        if (settings.From <= value && value <= settings.To)
            return settings.Color;
    return _defaultColor;
}

void SliderColorSetter::UI_OnSliderValueChange(float value)
{
    const Runtime::Color color = ColorFor(value);
    for (const Runtime::Ref<Runtime::UI::Graphic>& element : _elements)
        if (Runtime::UI::Graphic* graphic = element.Get())
            graphic->SetColor(color);
}
