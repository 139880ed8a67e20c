#pragma once

#include "game/ghosts/GhostRecorder.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/race/DriverData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Montaro::Models::Application
{
class UserProfile;
struct CarData;
} // namespace Montaro::Models::Application

// The race's ghosts: records the player's run and packs it into a ghost record (GhostManagerRecording.cpp);
// the playback side (ghost drivers and ghost cars) lives in its own source file beside it.
// A plain object of the race scene; its routines run on the routine holder it is given, and the recorder
// is a component on the holder's object, so both end with the scene.
class GhostManager
{
public:
    using GhostRecordFileData = ::GhostRecordFileData;
    using UserProfile = Montaro::Models::Application::UserProfile;
    using CarData = Montaro::Models::Application::CarData;
    using RecordCallback = std::function<void(std::optional<GhostRecordFileData>)>;

    static constexpr float RecorderInterval = 0.1f;

    explicit GhostManager(Runtime::Component& routineHolder);

    // --- Recording ---
    // Remembers the driver (profile and car) and starts sampling target.
    void StartRecord(const DriverData& driverData, Runtime::GameObject& target, float interval)
    {
        StartRecord(driverData.User, driverData.CarData, target, interval);
    }
    void StartRecord(std::shared_ptr<UserProfile> user, std::shared_ptr<CarData> carData,
                     Runtime::GameObject& target, float interval);
    // None when nothing was recorded.
    std::optional<GhostRecordFileData> StopRecord(float raceTime);
    // Waits delay seconds of game time on the routine holder, then stops and hands the record (or none)
    // to callback. Safe if this manager is gone by then: the routine keeps what it needs.
    Runtime::RoutineHandle StopRecordDelayed(float raceTime, float delay, RecordCallback callback);

    // The record of a run: the driver's identity and avatar, the car's look, the frames and the time.
    static GhostRecordFileData Pack(const UserProfile* user, const CarData* carData,
                                    std::vector<GhostMovementFrame> frames, float raceTime);

    GhostRecorder* Recorder() const { return _recorder.Get(); }

private:
    struct RecordedDriver
    {
        std::shared_ptr<UserProfile> User;
        std::shared_ptr<CarData> Car;
    };

    static std::optional<GhostRecordFileData> StopAndPack(GhostRecorder* recorder,
                                                          const RecordedDriver& driver, float raceTime);
    static Runtime::Routine DelayedStop(Runtime::Ref<GhostRecorder> recorder, RecordedDriver driver,
                                        float raceTime, float delay, RecordCallback callback);

    Runtime::Ref<Runtime::Component> _routineHolder;
    Runtime::Ref<GhostRecorder> _recorder;
    RecordedDriver _currentDriverData;
};
