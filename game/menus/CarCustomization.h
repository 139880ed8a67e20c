#pragma once

#include <array>
#include <optional>

namespace Montaro::Models::Application
{
class GameDesignDatabase;
class ItemOnPosition;
struct CarData;
struct CarSkin;
} // namespace Montaro::Models::Application

// The garage's rules, apart from any widget.
namespace CarCustomization
{

enum class MainTab
{
    Body = 0,
    Color0 = 1,
    Color1 = 2,
    Color2 = 3,
    Decals = 4,
    Roof = 5,
};
constexpr int TabCount = 6;

// The car's current skin; null when its type or skin index is unknown.
const Montaro::Models::Application::CarSkin*
CurrentSkin(const Montaro::Models::Application::GameDesignDatabase& gdd,
            const Montaro::Models::Application::CarData& car);

// Which tabs the skin allows: Body always, the others as its Use... flags say.
std::array<bool, TabCount> UsableTabs(const Montaro::Models::Application::CarSkin& skin);

// Choosing an item that is not the current one takes it (its position kept); choosing the current one
// moves it to the next of the skin's positions, wrapping to 0.
void ChooseItem(Montaro::Models::Application::ItemOnPosition& item, int chosenID, int positions);

} // namespace CarCustomization
