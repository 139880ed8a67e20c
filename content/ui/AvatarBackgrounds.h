#pragma once

#include "game/menus/AvatarPresenter.h"

#include <memory>

// The ten avatar background pictures (asset IDs 0…9), drawn once on first use and shared: red
// stripes, chequered flag, flames, carbon weave, blue burst, racing stripes, sunset, honeycomb,
// lightning, starfield.
std::shared_ptr<AvatarPresenter::BackgroundCatalog> AvatarBackgroundCatalog();

// Side of each picture, in pixels.
constexpr int AvatarBackgroundSize = 128;
