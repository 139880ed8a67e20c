/*
 * Keeps the player's cars and the selected slot, and moves them to and from a JSON text in
 * PlayerPrefs. Load reads the text through FromJson and returns null when there is none or when it
 * cannot be read; CreateDefault makes a fresh garage from the catalogue. AddCar, RemoveCar and
 * SetSelectedSlot change the garage in memory and raise events, but these changes are not stored
 * until Save is called. FromJson fills the fields directly and raises no events.
 */
#include "game/models/application/GarageData.h"

#include "game/models/application/GameDesignDatabase.h"
#include "game/models/application/SelectedCar.h"
#include "game/models/dto/DtoJson.h"
#include "runtime/core/Log.h"
#include "runtime/platform/Json.h"
#include "runtime/platform/PlayerPrefs.h"

#include <stdexcept>

namespace Montaro::Models::Application
{

namespace
{
using OrderedJson = nlohmann::ordered_json;

// Stored numbers are range-checked: out of range or fractional makes the garage unreadable rather
// than wrapping into another car.
using DTO::Json::ReadInteger;

OrderedJson ItemToJson(const ItemOnPosition& item)
{
    return OrderedJson{{"ID", item.ID()}, {"Position", item.Position()}};
}

void ItemFromJson(const nlohmann::json& j, ItemOnPosition& item)
{
    // Starts from the item's present values, so what ReadInteger does not overwrite stays as it
    // was.
    int id = item.ID(), position = item.Position();
    ReadInteger(j, "ID", id);
    ReadInteger(j, "Position", position);
    item.SetID(id);
    item.SetPosition(position);
}

// An absent member and a null one both give a null pointer, and the caller then keeps its
// defaults; any other kind that is not an object throws. The pointer leads into j and must not
// outlive it.
const nlohmann::json* Member(const nlohmann::json& j, const char* name)
{
    auto it = j.find(name);
    if (it == j.end() || it->is_null())
        return nullptr;
    if (!it->is_object())
        throw std::runtime_error(std::string("\"") + name + "\" is not an object");
    return &*it;
}
} // namespace

std::string GarageData::ToJson() const
{
    OrderedJson cars = OrderedJson::array();
    for (const auto& car : _cars)
    {
        // Graphics, Decal and RoofItem must be non-null in each car.
        const CarGraphics& g = *car->Graphics;
        cars.push_back(OrderedJson{{"Name", car->Name},
                                   {"CarID", car->CarID},
                                   {"Graphics", OrderedJson{{"SkinID", g.SkinID()},
                                                            {"Color0", g.Color0()},
                                                            {"Color1", g.Color1()},
                                                            {"Color2", g.Color2()},
                                                            {"Decal", ItemToJson(*g.Decal)},
                                                            {"RoofItem", ItemToJson(*g.RoofItem)}}}});
    }
    // Writes one compact line. The replace handler puts a replacement character where a name holds
    // invalid UTF-8; the default handler would throw and the garage could not be saved.
    return OrderedJson{{"Cars", cars}, {"SelectedSlot", _selectedSlot}}.dump(
        -1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::shared_ptr<GarageData> GarageData::FromJson(std::string_view text)
{
    auto parsed = Runtime::Json::Parse(text);
    if (!parsed)
        throw std::runtime_error(parsed.Error());
    const nlohmann::json& root = parsed.Value();
    if (!root.is_object())
        throw std::runtime_error("the garage is not a JSON object");
    auto garage = std::make_shared<GarageData>();
    try
    {
        ReadInteger(root, "SelectedSlot", garage->_selectedSlot);
        auto cars = root.find("Cars");
        if (cars != root.end() && !cars->is_null())
        {
            if (!cars->is_array())
                throw std::runtime_error("\"Cars\" is not an array");
            for (const auto& c : *cars)
            {
                if (!c.is_object())
                    throw std::runtime_error("a car is not an object");
                auto car = std::make_shared<CarData>();
                Runtime::Json::ReadMember(c, "Name", car->Name);
                ReadInteger(c, "CarID", car->CarID);
                if (const auto* g = Member(c, "Graphics"))
                {
                    CarGraphics& graphics = *car->Graphics;
                    int skin = 0, c0 = 0, c1 = 0, c2 = 0;
                    ReadInteger(*g, "SkinID", skin);
                    ReadInteger(*g, "Color0", c0);
                    ReadInteger(*g, "Color1", c1);
                    ReadInteger(*g, "Color2", c2);
                    graphics.SetSkinID(skin);
                    graphics.SetColor0(c0);
                    graphics.SetColor1(c1);
                    graphics.SetColor2(c2);
                    if (const auto* d = Member(*g, "Decal"))
                        ItemFromJson(*d, *graphics.Decal);
                    if (const auto* r = Member(*g, "RoofItem"))
                        ItemFromJson(*r, *graphics.RoofItem);
                }
                garage->_cars.push_back(std::move(car));
            }
        }
    }
    catch (const nlohmann::json::exception& e)
    {
        // The runtime_errors thrown above pass this handler by, since json::exception does not
        // derive from runtime_error; callers get a runtime_error either way.
        throw std::runtime_error(std::string("the garage does not fit: ") + e.what());
    }
    // A stored selection that names no car would leave the race without one.
    if (!garage->IsValidIndex(garage->_selectedSlot))
        garage->_selectedSlot = 0;
    return garage;
}

std::shared_ptr<GarageData> GarageData::Load()
{
    return Load(Runtime::PlayerPrefs::Default());
}

std::shared_ptr<GarageData> GarageData::Load(Runtime::PlayerPrefs& store)
{
    if (!store.HasKey(Key))
        return nullptr;
    // Any kind: a garage stored as a number is kept aside as that number's text.
    std::string text = store.GetText(Key);
    try
    {
        return FromJson(text);
    }
    catch (const std::exception& e)
    {
        std::string aside = UnreadableKey;
        // Looks for a free key so that a garage set aside earlier is not overwritten: the plain
        // key first, then the suffixes _2, _3 and so on.
        for (int n = 2; store.HasKey(aside); ++n)
            aside = std::string(UnreadableKey) + "_" + std::to_string(n);
        // Copies before deleting, so the order never leaves the text without a key. With Key gone,
        // the next Load returns null at once instead of setting the same text aside again.
        store.SetString(aside, text);
        store.DeleteKey(Key);
        (void)store.Save();
        Runtime::Log::Error(std::string("The stored garage cannot be read (") + e.what() +
                            "); kept under \"" + aside + "\", starting a new garage");
        return nullptr;
    }
}

// Adds the cars with IDs 1 to 4 in that order. One that the catalogue lacks, for instance because
// its product is unreleased, is skipped, so the garage can hold fewer cars or none.
std::shared_ptr<GarageData> GarageData::CreateDefault(const GameDesignDatabase& gdd)
{
    auto garage = std::make_shared<GarageData>();
    for (int id : {1, 2, 3, 4})
        if (const Car* car = gdd.Cars.Find(id))
            garage->AddCar(*car);
    return garage;
}

void GarageData::Save() const
{
    Save(Runtime::PlayerPrefs::Default());
}

void GarageData::Save(Runtime::PlayerPrefs& store) const
{
    store.SetString(Key, ToJson());
    (void)store.Save();
}

int GarageData::AddCar(const Car& car)
{
    auto data = std::make_shared<CarData>();
    data->Name = car.Name;
    data->CarID = car.ID;
    CarGraphics& g = *data->Graphics;
    g.SetSkinID(car.DefaultSkin);
    // A default skin outside the list leaves the colours at 0 rather than reading past it.
    if (car.DefaultSkin >= 0 && car.DefaultSkin < static_cast<int>(car.Skins.size()))
    {
        const CarSkin& skin = car.Skins[car.DefaultSkin];
        g.SetColor0(skin.DefaultColor0);
        g.SetColor1(skin.DefaultColor1);
        g.SetColor2(skin.DefaultColor2);
    }
    return AddCar(std::move(data));
}

// Raises the event after the insert, so a handler finds the car at the index it is given. The
// selection does not change.
int GarageData::AddCar(std::shared_ptr<CarData> carData)
{
    _cars.push_back(carData);
    int index = static_cast<int>(_cars.size()) - 1;
    OnCarAdded.Raise(index, carData);
    return index;
}

void GarageData::RemoveCar(int carIndex)
{
    if (!IsValidIndex(carIndex))
        return;
    // Erasing drops the garage's own reference; this one keeps the car alive for the event.
    std::shared_ptr<CarData> removed = _cars[carIndex];
    _cars.erase(_cars.begin() + carIndex);
    // Applies when the slot now points past the end: with three cars and slot 2 selected, a
    // removal leaves two and slot 1 is selected. When the last car goes, slot -1 is refused and
    // the old slot stays. The selection event thus comes before the removal event.
    if (!IsValidIndex(_selectedSlot))
        SetSelectedSlot(_selectedSlot - 1);
    OnCarRemoved.Raise(carIndex, removed);
}

std::shared_ptr<CarData> GarageData::GetSelectedCar() const
{
    return IsValidIndex(_selectedSlot) ? _cars[_selectedSlot] : nullptr;
}

// Choosing the current slot again raises nothing; InvokeSelectCarEvent announces the present
// selection without that test.
void GarageData::SetSelectedSlot(int slot)
{
    if (slot == _selectedSlot || !IsValidIndex(slot))
        return;
    _selectedSlot = slot;
    InvokeSelectCarEvent();
}

void GarageData::InvokeSelectCarEvent()
{
    std::shared_ptr<CarData> car = GetSelectedCar();
    if (!car)
    {
        Runtime::Log::Warning("The garage has no car to select");
        return;
    }
    SelectedCar::Select(car);
    OnCarSelected.Raise(_selectedSlot, car);
}

} // namespace Montaro::Models::Application
