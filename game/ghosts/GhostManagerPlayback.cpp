/*
 * Turns downloaded runs into race entries and moving ghost cars. StartGhosts builds a driver from
 * each record, enters it in the race with its recorded time and, if it may be shown, has
 * CreateGhost build a car and start its playback. Ranking and display are separate, so a ghost can
 * count in the race without a car.
 */
#include "game/ghosts/GhostCarController.h"
#include "game/ghosts/GhostManager.h"
#include "game/ghosts/format/AvatarHelper.h"
#include "game/menus/UserProfilePresenter.h"
#include "game/models/application/CarData.h"
#include "game/models/application/RecordedTrack.h"
#include "game/models/application/UserProfile.h"
#include "game/race/Race.h"
#include "game/startup/SettingsController.h"
#include "game/vehicle/ModulesController.h"
#include "game/vehicle/graphics/CarGraphicsModule.h"
#include "runtime/core/GameObject.h"

using namespace Hollowpine::Core::Architecture;
using namespace Montaro::Models::Application;

const MemberTable& GhostManager::GetMemberTable() const
{
    // Built on the first call and shared by all managers; it holds member pointers, not the values
    // of one object.
    static const MemberTable table = MemberTable::Of<GhostManager>({
        Field("Spawnpoint", &GhostManager::Spawnpoint, MemberAccess::Public, InjectAttribute("Spawnpoint")),
        Field("Race", &GhostManager::Race, MemberAccess::Public, InjectAttribute()),
        Field("_settings", &GhostManager::_settings, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

std::shared_ptr<DriverData> GhostManager::MakeDriver(const RecordedGhost& ghost)
{
    auto driver = std::make_shared<DriverData>();
    // A run without a track or user gets a new UserProfile, because AddGhostToRace refuses a
    // driver whose User is null.
    driver->User = ghost.Track && ghost.Track->User ? ghost.Track->User : std::make_shared<UserProfile>();
    driver->CarData = GhostRecordFileData::GetCarData(ghost.Data);
    return driver;
}

void GhostManager::StartGhosts(const RecordedGhosts& data)
{
    // Without settings the ghosts are shown; the value is read once, so it holds for the whole
    // batch.
    const bool show = !_settings || _settings->ShowGhosts.Value();
    for (const RecordedGhost& ghost : data)
    {
        std::shared_ptr<DriverData> driver = MakeDriver(ghost);
        // AddGhostToRace must stay first in this condition: placed after show, it would be skipped
        // with ghosts switched off and they would drop out of the ranking.
        if (AddGhostToRace(driver, ghost.Data) && show && !ghost.Data.Frames.empty())
            CreateGhost(*driver, ghost.Data);
    }
}

bool GhostManager::AddGhostToRace(const std::shared_ptr<DriverData>& driverData,
                                  const GhostRecordFileData& data)
{
    // A refused driver returns before the time is set, so a duplicate user id cannot overwrite the
    // time of the driver already there.
    if (!Race || !driverData || !driverData->User || !Race->AddDriver(driverData, false))
        return false;
    Race->SetDriverTime(driverData->User->Id, data.RaceTime);
    return true;
}

// Builds the car at the spawn point, or at the origin without one, then fills in whichever modules
// it has; a missing graphics, controller or profile component is skipped. Null without a template.
Runtime::GameObject* GhostManager::CreateGhost(const DriverData& driver, const GhostRecordFileData& data)
{
    if (!_carPrefab)
        return nullptr;
    const Runtime::Transform* spawn = Spawnpoint.Get();
    Runtime::GameObject& car =
        _carPrefab(spawn ? spawn->Position() : Runtime::Vector3::Zero(),
                   spawn ? spawn->Rotation() : Runtime::Quaternion::Identity(), driver.CarData.get());
    if (driver.User)
        car.SetName("Ghost " + driver.User->Username());
    // Listed before the modules are checked, so Ghosts() also includes a car for which this method
    // returns null.
    _ghosts.emplace_back(car);
    ModulesController* modules = car.GetComponent<ModulesController>();
    if (modules == nullptr)
        return nullptr;
    modules->Initialize(IOCContainer::Global());
    if (CarGraphicsModule* graphics = modules->GetModule<CarGraphicsModule>())
    {
        // The avatar comes from the code stored in the record, not from the user's profile.
        graphics->SetUserAvatar(AvatarHelper::DecodeAvatar(data.RacerNumberData));
        graphics->SetCarData(driver.CarData ? driver.CarData : GhostRecordFileData::GetCarData(data));
    }
    if (GhostCarController* controller = modules->GetModule<GhostCarController>())
        controller->Run(data.Frames);
    if (UserProfilePresenter* profile = car.GetComponentInChildren<UserProfilePresenter>(true))
        profile->SetUserProfile(driver.User);
    return &car;
}
