#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/ghosts/GhostRecorder.h"
#include "game/ghosts/format/GhostRecordFileData.h"
#include "game/race/DriverData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Routine.h"
#include "runtime/core/Transform.h"
#include "runtime/math/Quaternion.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Montaro::Models::Application
{
class UserProfile;
struct CarData;
struct RecordedTrack;
} // namespace Montaro::Models::Application
class Race;
class SettingsController;

// The race's ghosts: records the player's run and packs it into a ghost record (GhostManagerRecording.cpp);
// the playback side (ghost drivers and ghost cars) lives in its own source file beside it.
// A plain object of the race scene; its routines run on the routine holder it is given, and the recorder
// is a component on the holder's object, so both end with the scene.
class GhostManager : public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    using GhostRecordFileData = ::GhostRecordFileData;
    using UserProfile = Montaro::Models::Application::UserProfile;
    using CarData = Montaro::Models::Application::CarData;
    using RecordCallback = std::function<void(std::optional<GhostRecordFileData>)>;

    static constexpr float RecorderInterval = 0.1f;

    // Builds a ghost car's object tree at a pose, dressed as the recorded car (null: the default car).
    using GhostCarTemplate =
        std::function<Runtime::GameObject&(Runtime::Vector3, Runtime::Quaternion, const CarData*)>;

    explicit GhostManager(Runtime::Component& routineHolder, GhostCarTemplate carPrefab = {});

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

    // --- Playback (GhostManagerPlayback.cpp) ---
    // A downloaded run and its parsed record, in download order.
    struct RecordedGhost
    {
        std::shared_ptr<Montaro::Models::Application::RecordedTrack> Track;
        GhostRecordFileData Data;
    };
    using RecordedGhosts = std::vector<RecordedGhost>;

    // Adds every ghost to the race; shows the accepted ones that have frames unless ghosts are
    // switched off. A ghost without frames still counts in the ranking.
    void StartGhosts(const RecordedGhosts& data);
    // False when the race already has a driver with that user id.
    bool AddGhostToRace(const std::shared_ptr<DriverData>& driverData, const GhostRecordFileData& data);
    // Null when the template has no module controller (an inert car object is left in the scene).
    Runtime::GameObject* CreateGhost(const DriverData& driver, const GhostRecordFileData& data);
    // The driver a ghost races as: the downloaded user and the car built from the record.
    static std::shared_ptr<DriverData> MakeDriver(const RecordedGhost& ghost);

    // The ghost cars created so far.
    const std::vector<Runtime::Ref<Runtime::GameObject>>& Ghosts() const { return _ghosts; }

    Runtime::Ref<Runtime::Transform> Spawnpoint;   // injected "Spawnpoint"
    std::shared_ptr<::Race> Race;                  // injected
    std::shared_ptr<SettingsController> _settings; // injected

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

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
    GhostCarTemplate _carPrefab;
    std::vector<Runtime::Ref<Runtime::GameObject>> _ghosts;
};
