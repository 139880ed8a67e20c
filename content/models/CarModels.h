#pragma once

#include "runtime/math/Color.h"

namespace Runtime
{
class GameObject;
class MeshRenderer;
} // namespace Runtime
namespace Montaro::Models::Application
{
class Colors;
} // namespace Montaro::Models::Application

// The low-poly car models, one per car template of the design tables. A model is one mesh under the
// car's "Body" with material slots 0 primary, 1 secondary, 2 thrusters colour, 3 trim (tyres, glass),
// plus "Lamps" on the tail with the glowing "Glow" that BrakeLights shows while braking.
class CarModels
{
public:
    static constexpr int TemplateCount = 14;
    static constexpr int PrimarySlot = 0;
    static constexpr int SecondarySlot = 1;
    static constexpr int ThrustersSlot = 2;

    // Replaces any model under the body; unknown templates fall back to template 0.
    static Runtime::MeshRenderer& Build(Runtime::GameObject& body, int carTemplateID);
    static Runtime::MeshRenderer* FindRenderer(Runtime::GameObject& body);
    // Paints slots 0..2 from the palette; an ID of −1 (or one the palette lacks) keeps the slot's colour.
    static void ApplyColors(Runtime::MeshRenderer& renderer,
                            const Montaro::Models::Application::Colors& palette, int color0, int color1,
                            int color2);
    static Runtime::Color DefaultColor(int slot);

    // Where a template's surfaces are, for the spots that carry decals and roof items (metres, in
    // the model's space).
    struct Dimensions
    {
        float Length = 0, Width = 0;
        float Bottom = 0, Deck = 0; // heights of the lower body's base and top
        float SideX = 0, SideZ = 0; // the flank's outer face (side pods included) and its middle
        float BonnetZ = 0;          // middle of the bonnet between cabin and nose
        bool Scoop = false;         // a scoop splits the bonnet
        float RoofY = 0, RoofZ = 0; // top of the cabin roof (or roll cage)
        float RoofWidth = 0, RoofLength = 0;
    };
    static Dimensions DimensionsOf(int carTemplateID);
};
