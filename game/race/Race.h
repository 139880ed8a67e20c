#pragma once

#include "game/race/DriverRaceData.h"
#include "runtime/core/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

// The running race that every part of a race listens to: its countdown, start and finish events and
// its drivers with their times. It keeps no clock; the race flow raises the events and writes the
// player's time, the ghost controller adds the ghosts. One per race scene, shared by the container.
class Race
{
public:
    Runtime::Event<int> OnCountdown; // seconds left
    Runtime::Event<> OnStarted;
    Runtime::Event<> OnFinished;

    // The player's entry; null until the player has been added.
    const std::shared_ptr<DriverRaceData>& Player() const { return _player; }

    // False, changing nothing, when a driver with the same user id is already in the race (a ghost of
    // the player itself is therefore never added).
    bool AddDriver(std::shared_ptr<DriverData> driverData, bool isPlayer);
    // The id must belong to a driver of the race (std::out_of_range otherwise).
    void SetDriverTime(uint64_t id, float time);
    // Ascending by time; equal times keep the order of AddDriver, so drivers still at 0 come first.
    std::vector<std::shared_ptr<DriverRaceData>> GetDriverDataSortedByTime() const;
    size_t DriverCount() const { return _drivers.size(); }

    // "Coundown" is the design's spelling of this operation; keep it.
    void Coundown(int value) { OnCountdown.Raise(value); }
    void Start() { OnStarted.Raise(); }
    void Finish() { OnFinished.Raise(); }

private:
    struct Entry
    {
        uint64_t Id;
        std::shared_ptr<DriverRaceData> Data;
    };
    static uint64_t UserId(const DriverData& driver);

    std::shared_ptr<DriverRaceData> _player;
    // Insertion order; a race holds the player and at most seven ghosts, so a scan is the fastest map.
    std::vector<Entry> _drivers;
};
