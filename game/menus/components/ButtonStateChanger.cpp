/*
 * Stores the state and paints every entry with the colour that belongs to it.
 */
#include "game/menus/components/ButtonStateChanger.h"

void ButtonStateChanger::SetState(bool state)
{
    // There is no early return for an unchanged state, so calling again repaints, which new
    // settings need.
    _state = state;
    for (const StateSettings& settings : _stateSettings)
    {
        const Runtime::Color color = state ? settings.EnabledColor : settings.DisabledColor;
        if (Runtime::UI::Text* text = settings.Text.Get())
            text->SetColor(color);
        if (Runtime::UI::Image* image = settings.Image.Get())
            image->SetColor(color);
    }
}
