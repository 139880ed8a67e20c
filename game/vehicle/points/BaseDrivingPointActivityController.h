#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/vehicle/points/DrivingPointsActivity.h"
#include "runtime/core/Event.h"

// One kind of activity a car can score. The DrivingPointsModule injects each controller from its
// container, listens to OnActivityStart and calls Initialize; Deinitialize is the controller's chance
// to drop what it subscribed to.
class BaseDrivingPointActivityController : public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    ~BaseDrivingPointActivityController() override = default;

    virtual DrivingPointsActivity ActivityType() const = 0;
    virtual void Initialize() {}
    virtual void Deinitialize() {}

    // The value the activity reports.
    int Points() const { return _points; }
    void SetPoints(int points) { _points = points; }

    Runtime::Event<DrivingPointsActivity, float> OnActivityStart;

protected:
    void ActivityStart(float value) { OnActivityStart.Raise(ActivityType(), value); }

private:
    int _points = 0;
};
