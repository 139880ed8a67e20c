#pragma once

#include "game/vehicle/graphics/CarAssetCatalogues.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

// One spot on a car's roof where a roof item goes.
class CarRoofDecorationSpawner : public Runtime::Component
{
public:
    void Clear();
    // "DecorationParent" with the item inside, both at the spot, on the layer "Car".
    void Spawn(const ModelTemplate& decoration);

    Runtime::GameObject* DecorationParent() const { return _myDecorationParent.Get(); }

private:
    Runtime::Ref<Runtime::GameObject> _myDecorationParent;
};
