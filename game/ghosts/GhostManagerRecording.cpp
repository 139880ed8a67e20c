/*
 * Turns a finished drive into a ghost record. StartRecord remembers the driver and starts the
 * recorder; the immediate stop and the delayed one both end in StopAndPack, which collects the
 * frames and has Pack join them with the driver, car and race time. A missing recorder or an empty
 * frame list gives no record instead of an empty one.
 */
#include "game/ghosts/GhostManager.h"

#include "game/ghosts/format/AvatarHelper.h"
#include "game/models/application/CarData.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/GameObject.h"

using namespace Montaro::Models::Application;

void GhostManager::StartRecord(std::shared_ptr<UserProfile> user, std::shared_ptr<CarData> carData,
                               Runtime::GameObject& target, float interval)
{
    // The driver is stored even when there is no recorder; a later stop packs whatever was stored
    // here last.
    _currentDriverData = RecordedDriver{std::move(user), std::move(carData)};
    if (GhostRecorder* recorder = _recorder.Get())
        recorder->StartRecord(target, interval);
}

std::optional<GhostRecordFileData> GhostManager::StopRecord(float raceTime)
{
    return StopAndPack(_recorder.Get(), _currentDriverData, raceTime);
}

Runtime::RoutineHandle GhostManager::StopRecordDelayed(float raceTime, float delay, RecordCallback callback)
{
    // With no component to run the routine, the caller gets an empty handle and the callback is
    // never called.
    Runtime::Component* holder = _routineHolder.Get();
    if (holder == nullptr)
        return {};
    return holder->StartRoutine(
        DelayedStop(_recorder, _currentDriverData, raceTime, delay, std::move(callback)));
}

// The arguments are taken by value because the routine outlives the call that started it. Sampling
// goes on during the delay, so the frames can run past raceTime, which was fixed beforehand. The
// recorder is looked up after the wait, and the callback then gets an empty optional if it is
// gone.
Runtime::Routine GhostManager::DelayedStop(Runtime::Ref<GhostRecorder> recorder, RecordedDriver driver,
                                           float raceTime, float delay, RecordCallback callback)
{
    co_await Runtime::Wait(delay);
    auto record = StopAndPack(recorder.Get(), driver, raceTime);
    if (callback)
        callback(std::move(record));
}

std::optional<GhostRecordFileData> GhostManager::StopAndPack(GhostRecorder* recorder,
                                                             const RecordedDriver& driver, float raceTime)
{
    if (recorder == nullptr)
        return std::nullopt;
    auto frames = recorder->StopRecord();
    if (!frames || frames->empty())
        return std::nullopt;
    return Pack(driver.User.get(), driver.Car.get(), std::move(*frames), raceTime);
}

GhostRecordFileData GhostManager::Pack(const UserProfile* user, const CarData* carData,
                                       std::vector<GhostMovementFrame> frames, float raceTime)
{
    GhostRecordFileData data;
    if (user != nullptr)
    {
        // Only the low 32 bits of the id fit the record, and large ones turn negative: 4294967295
        // is stored as -1.
        data.RacerId = static_cast<int>(static_cast<uint32_t>(user->Id));
        data.RacerName = user->Username();
        data.RacerNumberData = AvatarHelper::EncodeAvatar(user->Avatar.get());
    }
    else
        data.RacerNumberData = AvatarHelper::EncodeAvatar(nullptr);
    if (carData != nullptr)
    {
        data.CarId = carData->CarID;
        // Without graphics, a decal or a roof item, the matching fields keep the values a new
        // record starts with.
        if (const CarGraphics* graphics = carData->Graphics.get())
        {
            data.CarSkinID = graphics->SkinID();
            data.CarColorPrimaryId = graphics->Color0();
            data.CarColorSecondaryId = graphics->Color1();
            data.CarColorTertiaryId = graphics->Color2();
            if (graphics->Decal)
            {
                data.CarDecalID = graphics->Decal->ID();
                data.CarDecalPositionsVariantID = graphics->Decal->Position();
            }
            if (graphics->RoofItem)
            {
                data.CarRoofDecorationID = graphics->RoofItem->ID();
                data.CarRoofDecorationPositionsVariantID = graphics->RoofItem->Position();
            }
        }
    }
    data.Frames = std::move(frames);
    data.RaceTime = raceTime;
    return data;
}
