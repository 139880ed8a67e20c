#pragma once

// A small design database for the car-look tests: car 1 with two skins (templates 0 and 1, the
// second one's slot 2 fixed), four colours, decals 0 -> picture 0 and 3 -> picture 5, roof items
// 0 -> 0 and 2 -> 4.

#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"

#include <memory>

namespace GraphicsTest
{

inline const Runtime::Color Palette[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

inline std::shared_ptr<Montaro::Models::Application::GameDesignDatabase> Database()
{
    using namespace Montaro::Models::Application;
    auto gdd = std::make_shared<GameDesignDatabase>();
    Car car;
    car.ID = 1;
    CarSkin first;
    first.CarTemplateID = 0;
    first.UseColor0 = first.UseColor1 = first.UseColor2 = true;
    CarSkin second = first;
    second.ID = 1;
    second.CarTemplateID = 1;
    second.UseColor2 = false;
    second.DefaultColor2 = 3;
    car.Skins = {first, second};
    gdd->Cars.Add(1, car);
    ColorsPalette all;
    for (int id = 0; id < 4; ++id)
        all.AddColor({id, 300 + id, Palette[id]});
    gdd->Colors.emplace(all);
    auto item = []<class T>(T item, int id, int storageID)
    {
        item.ID = id;
        item.StorageID = storageID;
        return item;
    };
    gdd->CarDecals.Add(0, item(CarDecal{}, 0, 0));
    gdd->CarDecals.Add(3, item(CarDecal{}, 3, 5));
    gdd->CarRoofItems.Add(0, item(CarRoofItem{}, 0, 0));
    gdd->CarRoofItems.Add(2, item(CarRoofItem{}, 2, 4));
    return gdd;
}

// Car 1, skin 0, colours 0 1 2, decal 3 at position 1, roof item 2 at position 0.
inline std::shared_ptr<Montaro::Models::Application::CarData> Car()
{
    using namespace Montaro::Models::Application;
    auto car = std::make_shared<CarData>();
    car->CarID = 1;
    car->Graphics->SetColor0(0);
    car->Graphics->SetColor1(1);
    car->Graphics->SetColor2(2);
    car->Graphics->Decal = std::make_shared<ItemOnPosition>(3, 1);
    car->Graphics->RoofItem = std::make_shared<ItemOnPosition>(2, 0);
    return car;
}

} // namespace GraphicsTest
