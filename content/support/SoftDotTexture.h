#pragma once

#include "runtime/render/Texture2D.h"

#include <memory>

// A white dot fading out to its edge, shared by the soft particles (speed lines, splashes).
const std::shared_ptr<Runtime::Texture2D>& SoftDotTexture();
