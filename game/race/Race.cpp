/*
 * Keeps the drivers in the order they were added and finds them by scanning for the user id. An
 * entry, the player pointer and the sorted lists share the same DriverRaceData, so a time set by
 * id shows in all of them.
 */
#include "game/race/Race.h"

#include "game/models/application/UserProfile.h"

#include <algorithm>
#include <stdexcept>
#include <string>

uint64_t Race::UserId(const DriverData& driver)
{
    if (!driver.User)
        throw std::invalid_argument("Race driver without a user profile");
    return driver.User->Id;
}

bool Race::AddDriver(std::shared_ptr<DriverData> driverData, bool isPlayer)
{
    if (!driverData)
        throw std::invalid_argument("Race.AddDriver needs a driver");
    // Read before anything changes, so a driver without a profile throws and leaves the race as it
    // was.
    const uint64_t id = UserId(*driverData);
    for (const Entry& entry : _drivers)
    {
        if (entry.Id == id)
            return false;
    }
    auto data = std::make_shared<DriverRaceData>();
    data->Driver = std::move(driverData);
    _drivers.push_back(Entry{id, data});
    if (isPlayer)
        _player = std::move(data);
    return true;
}

void Race::SetDriverTime(uint64_t id, float time)
{
    for (Entry& entry : _drivers)
    {
        if (entry.Id == id)
        {
            entry.Data->Time = time;
            return;
        }
    }
    throw std::out_of_range("Race has no driver with user id " + std::to_string(id));
}

std::vector<std::shared_ptr<DriverRaceData>> Race::GetDriverDataSortedByTime() const
{
    std::vector<std::shared_ptr<DriverRaceData>> sorted;
    sorted.reserve(_drivers.size());
    for (const Entry& entry : _drivers)
        sorted.push_back(entry.Data);
    // Only this new list is ordered; a time set later shows in its elements but does not move
    // them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const std::shared_ptr<DriverRaceData>& a, const std::shared_ptr<DriverRaceData>& b)
                     { return a->Time < b->Time; });
    return sorted;
}
