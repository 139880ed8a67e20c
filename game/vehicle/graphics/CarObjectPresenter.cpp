/*
 * Translates a car's data into calls on its view, looking up the car, skin, colours and items in
 * the injected database. SetCar swaps the data, subscribes to its events and runs all four
 * updates; later each event reruns the updates it affects. FindCar and FindSkin are the shared
 * gate: when either comes back null, no model or colours are sent. The prefab update must come
 * before the others, because they act on the model then shown.
 */
#include "game/vehicle/graphics/CarObjectPresenter.h"

#include "game/models/application/CarData.h"
#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/UserAvatar.h"
#include "runtime/core/GameObject.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& CarObjectPresenter::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<CarObjectPresenter>({
        Field("gdd", &CarObjectPresenter::gdd, MemberAccess::Public, InjectAttribute()),
    });
    return table;
}

void CarObjectPresenter::Deinitialize()
{
    if (_carData)
        Unsubscribe();
}

void CarObjectPresenter::Unsubscribe()
{
    for (auto& subscription : _subscriptions)
        subscription.Reset();
}

void CarObjectPresenter::SetCar(std::shared_ptr<Montaro::Models::Application::CarData> carData)
{
    // Events of the previous car must go first, or its changes would still trigger updates here.
    // Slots 2 and 3 are also not refilled when the new car has no decal or roof item.
    Unsubscribe();
    _carData = std::move(carData);
    if (_carData && _carData->Graphics)
    {
        CarGraphics& graphics = *_carData->Graphics;
        // A skin change can bring in a fresh model that carries none of the earlier settings, so
        // colours, decal and roof item are applied again after the prefab.
        _subscriptions[0] = graphics.OnSkinIDChanged.SubscribeScoped(
            [this](int)
            {
                UpdatePrefab();
                UpdateColors();
                UpdateDecals();
                UpdateRoof();
            });
        _subscriptions[1] = graphics.OnColorChanged.SubscribeScoped([this](int, int) { UpdateColors(); });
        if (graphics.Decal)
            _subscriptions[2] = graphics.Decal->OnChanged.SubscribeScoped([this] { UpdateDecals(); });
        if (graphics.RoofItem)
            _subscriptions[3] = graphics.RoofItem->OnChanged.SubscribeScoped([this] { UpdateRoof(); });
    }
    UpdatePrefab();
    UpdateColors();
    UpdateDecals();
    UpdateRoof();
}

void CarObjectPresenter::SetUserAvatar(std::shared_ptr<UserAvatar> avatar)
{
    // The avatar is not kept here: without a view at this moment it is lost.
    if (ICarObjectView* view = GetView())
        view->SetUserAvatar(std::move(avatar));
}

const Car* CarObjectPresenter::FindCar() const
{
    if (!_carData || !gdd)
        return nullptr;
    return gdd->Cars.Find(_carData->CarID);
}

const CarSkin* CarObjectPresenter::FindSkin() const
{
    const Car* car = FindCar();
    // A car was found, so _carData is known to be set and only Graphics needs a check.
    if (!car || !_carData->Graphics)
        return nullptr;
    const int skin = _carData->Graphics->SkinID();
    // The skin ID is used as an index into the car's list: with 3 skins, 0 to 2 are valid and 3
    // gives null.
    if (skin < 0 || skin >= static_cast<int>(car->Skins.size()))
        return nullptr;
    return &car->Skins[static_cast<size_t>(skin)];
}

void CarObjectPresenter::UpdatePrefab()
{
    ICarObjectView* view = GetView();
    const CarSkin* skin = FindSkin();
    if (view && skin)
    {
        const int model = skin->CarTemplateID;
        // A template the catalogue lacks reaches the view as none, which keeps the old model.
        static const ModelTemplate None;
        // The template ID is an index into the catalogue, so it must lie from 0 to Count() - 1.
        const bool known = _carCatalogue && model >= 0 && model < _carCatalogue->Count();
        view->SetPrefab(known ? (*_carCatalogue)[model].CarGraphics : None);
    }
    // The old model went inactive, so only the shown one's thrusters are found.
    CarNozzlesController = GetGameObject().GetComponentInChildren<::CarNozzlesController>();
    if (view && skin)
        OnPrefabChanged.Raise();
}

void CarObjectPresenter::UpdateColors()
{
    ICarObjectView* view = GetView();
    const CarSkin* skin = FindSkin();
    // A found skin implies that gdd, _carData and its Graphics are set, so they are used below
    // without further checks.
    if (!view || !skin || !gdd->Colors)
        return;
    const CarGraphics& graphics = *_carData->Graphics;
    // Each slot follows the car's own colour only where the skin allows it: with UseColor1 false,
    // slot 1 gets DefaultColor1 whatever Color1() returns.
    const std::array<int, 3> ids = {skin->UseColor0 ? graphics.Color0() : skin->DefaultColor0,
                                    skin->UseColor1 ? graphics.Color1() : skin->DefaultColor1,
                                    skin->UseColor2 ? graphics.Color2() : skin->DefaultColor2};
    const std::array<int, 3> defaults = {skin->DefaultColor0, skin->DefaultColor1, skin->DefaultColor2};
    std::array<Runtime::Color, 3> colors;
    for (size_t slot = 0; slot < 3; ++slot)
    {
        // A colour the palette lacks falls back to the skin's own.
        const ColorData* color = gdd->Colors->GetColor(ids[slot]);
        if (!color)
            color = gdd->Colors->GetColor(defaults[slot]);
        // White is the last resort, when the palette has neither the wanted colour nor the
        // default.
        colors[slot] = color ? color->Color : Runtime::Color::White();
    }
    view->SetColor(colors[0], colors[1], colors[2]);
}

void CarObjectPresenter::UpdateDecals()
{
    ICarObjectView* view = GetView();
    if (!view || !gdd || !_carData || !_carData->Graphics || !_carData->Graphics->Decal)
        return;
    const ItemOnPosition& decal = *_carData->Graphics->Decal;
    // The view gets the StorageID of the database entry, not the decal's own ID. An ID the
    // database lacks makes no call, so the view is left as it was.
    if (const CarDecal* known = gdd->CarDecals.Find(decal.ID()))
        view->SetDecal(known->StorageID, decal.Position());
}

void CarObjectPresenter::UpdateRoof()
{
    ICarObjectView* view = GetView();
    if (!view || !gdd || !_carData || !_carData->Graphics || !_carData->Graphics->RoofItem)
        return;
    const ItemOnPosition& roof = *_carData->Graphics->RoofItem;
    // As with decals, an unknown ID leaves the view untouched rather than clearing the roof.
    if (const CarRoofItem* known = gdd->CarRoofItems.Find(roof.ID()))
        view->SetRoofDecoration(known->StorageID, roof.Position());
}
