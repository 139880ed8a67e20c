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
struct CarData;
} // namespace Montaro::Models::Application

// The low-poly car models, one per car template of the design tables. A model is one mesh under the
// car's "Body" with material slots 0 primary, 1 secondary, 2 thrusters colour, 3 trim (tyres, glass),
// plus a "BrakeLights" child with its own glowing material.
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
    // The body of the player's selected car, in its skin's template and colours.
    static void DressSelectedCar(Runtime::GameObject& car);
    // The body of a car in the template and colours of carData's skin (null: template 0).
    static void DressCar(Runtime::GameObject& car, const Montaro::Models::Application::CarData* carData);
    // DressCar plus the ghost look: the body's "Standard" materials turn "Ghost" near the player.
    static void DressGhostCar(Runtime::GameObject& car, const Montaro::Models::Application::CarData* carData);
    // Paints slots 0..2 from the palette; an ID of −1 (or one the palette lacks) keeps the slot's colour.
    static void ApplyColors(Runtime::MeshRenderer& renderer,
                            const Montaro::Models::Application::Colors& palette, int color0, int color1,
                            int color2);
    static int SelectedTemplate(int& color0, int& color1, int& color2);
    static int TemplateOf(const Montaro::Models::Application::CarData* carData, int& color0, int& color1,
                          int& color2);
    static Runtime::Color DefaultColor(int slot);
};
