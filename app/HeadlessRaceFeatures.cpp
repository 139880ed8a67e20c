/*
 * Keeps the feature counts of a race report up to date while the race runs. The constructor finds
 * the modules under the car and subscribes small handlers to their events; from then on the events
 * do all the work and nobody calls this object. The handlers write straight into the caller's
 * report, which must therefore outlive it.
 */
#include "app/HeadlessRaceFeatures.h"

#include "game/vehicle/collisions/CarCollisionModule.h"
#include "game/vehicle/nitro/CarNitroModule.h"
#include "game/vehicle/points/DrivingPointsActivity.h"
#include "game/vehicle/points/DrivingPointsModule.h"
#include "game/vehicle/regions/MultiplySpeedRegion.h"
#include "game/vehicle/regions/RegionDetector.h"
#include "runtime/core/GameObject.h"

// The modules are looked up once, so the car must be fully built by now. A module it lacks is
// passed over and its counts stay 0.
HeadlessRaceFeatures::HeadlessRaceFeatures(Runtime::GameObject& car, HeadlessRaceReport& report)
    : _report(report)
{
    // Sized once so a running race records combos without allocating.
    _report.Combos.reserve(512);
    if (auto* nitro = car.GetComponentInChildren<CarNitroModule>())
    {
        _subscriptions.push_back(nitro->OnNitroActivated.SubscribeScoped([this] { ++_report.Boosts; }));
        _subscriptions.push_back(nitro->OnNitroClaimed.SubscribeScoped([this](float) { ++_report.Bottles; }));
    }
    if (auto* points = car.GetComponentInChildren<DrivingPointsModule>())
    {
        _subscriptions.push_back(points->OnActivityStarted.SubscribeScoped(
            [this](DrivingPointsActivity activity, float)
            {
                switch (activity)
                {
                case DrivingPointsActivity::MeasureSpeed:
                    ++_report.Traps;
                    break;
                case DrivingPointsActivity::Jump:
                    ++_report.Jumps;
                    break;
                case DrivingPointsActivity::TurnApex:
                    ++_report.Apexes;
                    break;
                case DrivingPointsActivity::Drifting:
                    ++_report.Drifts;
                    break;
                // Activities without a counter in the report are ignored on purpose.
                default:
                    break;
                }
            }));
        _subscriptions.push_back(points->OnCompleted.SubscribeScoped(
            [this](bool success, float result)
            {
                // Stops at the reserved capacity, at least 512 entries, so push_back never
                // reallocates during the race; later combos are left out.
                if (_report.Combos.size() < _report.Combos.capacity())
                    _report.Combos.push_back({success, result});
            }));
    }
    if (auto* regions = car.GetComponentInChildren<Regions::RegionDetector>())
    {
        _subscriptions.push_back(regions->OnRegionEnter.SubscribeScoped(
            [this](Regions::BaseRegion& region)
            {
                // Every kind of region raises this event. The pointer cast gives null for the
                // other kinds, so only speed strips count, once per entry.
                if (dynamic_cast<Regions::MultiplySpeedRegion*>(&region))
                    ++_report.Strips;
            }));
    }
    if (auto* collisions = car.GetComponentInChildren<CarCollisionModule>())
    {
        _subscriptions.push_back(
            collisions->OnCollided.SubscribeScoped([this](const Runtime::Collision&) { ++_report.Hits; }));
    }
}
