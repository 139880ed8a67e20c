#pragma once

#include "game/models/catalogues/AvatarFontPresets.h"

#include <memory>

// The five avatar number fonts (preset IDs 0…4), shared: DejaVu Sans Bold, Serif Bold, Sans Mono
// Bold, Sans Condensed Bold and Sans Bold Oblique, each with its size fraction and spacing.
std::shared_ptr<Montaro::Models::Catalogues::AvatarFontPresets> AvatarFontPresetsAsset();

// The font of names and labels on world-space displays.
constexpr const char* LabelFontPath = "fonts/DejaVuSans-Bold.ttf";
