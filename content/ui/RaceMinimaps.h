#pragma once

#include "game/interface/MinimapPresenter.h"
#include "game/models/application/Race.h"

#include <memory>
#include <vector>

// The minimap pictures by the races' `Minimap` numbers: for each number, the road of the first race
// that names it (its track and layout), drawn from the track data. A number whose track has no data
// gets no picture, and the catalogue answers none for it.
namespace RaceMinimaps
{
using Catalogue = MinimapPresenter::SpriteCatalogue;

std::shared_ptr<Catalogue> Make(const std::vector<Montaro::Models::Application::Race>& races);
// The pictures of the game's races (the running game's design tables, else the built-in ones), made
// once per engine on first use and shared: the race display and the menus' race card read them.
std::shared_ptr<Catalogue> ForGame();
} // namespace RaceMinimaps
