#pragma once

#include "game/models/application/CarData.h"
#include "runtime/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Runtime
{
class PlayerPrefs;
}

namespace Montaro::Models::Application
{

struct Car;
class GameDesignDatabase;

// The player's cars and which one is selected, stored as JSON under "GARAGE".
class GarageData
{
public:
    static constexpr const char* Key = "GARAGE";
    // Where stored text that cannot be read is kept (a number is added when that key is taken).
    static constexpr const char* UnreadableKey = "GARAGE_UNREADABLE";

    // The stored garage; none when "GARAGE" is absent, or when its text cannot be read (then the
    // text is moved aside to UnreadableKey, logged at error level, and the caller starts anew).
    static std::shared_ptr<GarageData> Load();
    static std::shared_ptr<GarageData> Load(Runtime::PlayerPrefs& store);
    // A first start: the database's cars 1, 2, 3 and 4, in that order, those it holds. Not saved.
    static std::shared_ptr<GarageData> CreateDefault(const GameDesignDatabase& gdd);

    // Writes the stored form under "GARAGE" and flushes the store.
    void Save() const;
    void Save(Runtime::PlayerPrefs& store) const;

    // The stored form: {"Cars":[{"Name","CarID","Graphics":{...}}], "SelectedSlot"}.
    std::string ToJson() const;
    // Throws std::runtime_error when the text is not a garage.
    static std::shared_ptr<GarageData> FromJson(std::string_view text);

    // A design car with its default skin and that skin's default colours, no decal, no roof item.
    int AddCar(const Car& car);
    int AddCar(std::shared_ptr<CarData> carData);
    void RemoveCar(int carIndex);
    // None when the garage is empty.
    std::shared_ptr<CarData> GetSelectedCar() const;

    int SelectedSlot() const { return _selectedSlot; }
    // Ignored when unchanged or not a valid index; else selects and runs InvokeSelectCarEvent.
    void SetSelectedSlot(int slot);
    // Puts the selected car into the "SelectedCar" slot and raises OnCarSelected. Nothing happens
    // for an empty garage.
    void InvokeSelectCarEvent();

    const std::vector<std::shared_ptr<CarData>>& Cars() const { return _cars; }

    Runtime::Event<int, std::shared_ptr<CarData>> OnCarSelected;
    Runtime::Event<int, std::shared_ptr<CarData>> OnCarAdded;
    Runtime::Event<int, std::shared_ptr<CarData>> OnCarRemoved;

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(_cars.size()); }

    std::vector<std::shared_ptr<CarData>> _cars;
    int _selectedSlot = 0;
};

} // namespace Montaro::Models::Application
