/*
 * Stores a car's skin and colours and announces real changes only; setting the value already held
 * raises nothing.
 */
#include "game/models/application/CarGraphics.h"

namespace Montaro::Models::Application
{

void CarGraphics::SetSkinID(int skinID)
{
    if (skinID == _skinID)
        return;
    _skinID = skinID;
    OnSkinIDChanged.Raise(skinID);
}

void CarGraphics::SetColor0(int colorID)
{
    SetColor(_color0, PrimaryColorID, colorID);
}

void CarGraphics::SetColor1(int colorID)
{
    SetColor(_color1, SecondaryColorID, colorID);
}

void CarGraphics::SetColor2(int colorID)
{
    SetColor(_color2, ThrustersColorID, colorID);
}

void CarGraphics::SetColor(int& stored, int slot, int colorID)
{
    if (colorID == stored)
        return;
    // Stored before the event, so a listener reading the colour back gets the new one.
    stored = colorID;
    OnColorChanged.Raise(slot, colorID);
}

} // namespace Montaro::Models::Application
