#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"

#include <memory>

// The decal pictures by StorageID, each painted once, at its first draw: 2 speed stripes, 3 flames,
// 4 star, 5 lightning bolt, 6 chequered flag. 0 (none) and 1 (the racing number) have no picture.
// Each is one metre tall at scale 1 on a transparent ground.
std::shared_ptr<const CarDecalSpriteCatalogue> DecalPictures();
