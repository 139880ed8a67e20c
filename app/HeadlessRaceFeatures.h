#pragma once

#include "app/HeadlessRaceReport.h"
#include "runtime/core/Event.h"

#include <vector>

namespace Runtime
{
class GameObject;
} // namespace Runtime

// Counts what the player's car did in a race (boosts, bottles, regions, activities, combos, hits)
// by listening to its modules' own events, for the headless race report.
class HeadlessRaceFeatures
{
public:
    HeadlessRaceFeatures(Runtime::GameObject& car, HeadlessRaceReport& report);

private:
    HeadlessRaceReport& _report;
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
