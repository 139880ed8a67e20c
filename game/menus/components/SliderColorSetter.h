#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/ui/Graphic.h"

#include <vector>

// Colours graphics by a slider's value: the first range holding the value (bounds included) gives
// the colour, else the default one.
class SliderColorSetter : public Runtime::Component
{
public:
    struct ColorSettings
    {
        float From = 0.0f;
        float To = 0.0f;
        Runtime::Color Color;
    };

    void SetElements(std::vector<Runtime::Ref<Runtime::UI::Graphic>> elements)
    {
        _elements = std::move(elements);
    }
    void SetDefaultColor(Runtime::Color color) { _defaultColor = color; }
    void SetColorSettings(std::vector<ColorSettings> settings) { _colorSettings = std::move(settings); }

    Runtime::Color ColorFor(float value) const;
    void UI_OnSliderValueChange(float value);

    // Follows a slider on the same object, from its current value on.
    void Awake() override;

private:
    std::vector<Runtime::Ref<Runtime::UI::Graphic>> _elements;
    Runtime::Color _defaultColor = Runtime::Color::White();
    std::vector<ColorSettings> _colorSettings;
    Runtime::ScopedSubscription _slider;
};
