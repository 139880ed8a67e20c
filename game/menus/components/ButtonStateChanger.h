/*
 * Holds a list of text and image pairs, each with its two colours, and the last state asked for.
 * Settings and state are set separately, and only SetState paints.
 */
#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

#include <vector>

// Paints a button's texts and images in their on or off colours.
class ButtonStateChanger : public Runtime::Component
{
public:
    struct StateSettings
    {
        // Either reference may be empty; that half of the entry is then skipped.
        Runtime::Ref<Runtime::UI::Text> Text;
        Runtime::Ref<Runtime::UI::Image> Image;
        Runtime::Color EnabledColor;
        Runtime::Color DisabledColor;
    };

    // Replaces the whole list without painting, so the new colours appear at the next SetState.
    void SetStateSettings(std::vector<StateSettings> settings) { _stateSettings = std::move(settings); }
    void SetState(bool state);
    bool GetState() const { return _state; }

private:
    std::vector<StateSettings> _stateSettings;
    bool _state = false;
};
