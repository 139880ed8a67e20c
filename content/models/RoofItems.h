#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"

#include <memory>

// The roof items by StorageID: 1 spoiler wing, 2 roof box, 3 light bar, 4 antenna with a pennant,
// 5 shark fin (0 is none). Each stands on its origin, sized for a roof about a metre wide.
std::shared_ptr<const CarRoofModelCatalogue> RoofItems();
