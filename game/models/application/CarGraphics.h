#pragma once

#include "game/models/application/ItemOnPosition.h"
#include "runtime/core/Event.h"

#include <memory>

namespace Montaro::Models::Application
{

// The look of one car: skin, three colour slots, decal and roof item.
class CarGraphics
{
public:
    static constexpr int PrimaryColorID = 0;
    static constexpr int SecondaryColorID = 1;
    static constexpr int ThrustersColorID = 2;

    int SkinID() const { return _skinID; } // position in the car's Skins
    void SetSkinID(int skinID);
    int Color0() const { return _color0; }
    void SetColor0(int colorID);
    int Color1() const { return _color1; }
    void SetColor1(int colorID);
    int Color2() const { return _color2; }
    void SetColor2(int colorID);

    std::shared_ptr<ItemOnPosition> Decal = std::make_shared<ItemOnPosition>();
    std::shared_ptr<ItemOnPosition> RoofItem = std::make_shared<ItemOnPosition>();

    Runtime::Event<int> OnSkinIDChanged;     // new skin ID
    Runtime::Event<int, int> OnColorChanged; // slot, new colour ID

private:
    void SetColor(int& stored, int slot, int colorID);

    int _skinID = 0;
    int _color0 = 0;
    int _color1 = 0;
    int _color2 = 0;
};

} // namespace Montaro::Models::Application
