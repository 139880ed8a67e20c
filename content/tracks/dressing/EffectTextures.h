#pragma once

#include "runtime/render/Texture2D.h"

#include <memory>
#include <vector>

// Pictures painted in code for the track's effects: billboard posters (the game's name, cars,
// arrows), a chevron strip, a lamp flare, a glowing mote and a confetti flake. Made once per run and
// shared.
namespace EffectTextures
{
const std::vector<std::shared_ptr<Runtime::Texture2D>>& Posters();
// Car pictures only, for the gantry's screen.
const std::vector<std::shared_ptr<Runtime::Texture2D>>& CarPictures();
std::shared_ptr<Runtime::Texture2D> Chevrons();
std::shared_ptr<Runtime::Texture2D> Flare();
std::shared_ptr<Runtime::Texture2D> Mote();
std::shared_ptr<Runtime::Texture2D> Flake();
} // namespace EffectTextures
