#include "game/ghosts/PersonalBestGhost.h"

#include "game/ghosts/GhostManager.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Log.h"

#include <cstdio>

void PersonalBestGhost::Start(GhostManager& manager, bool show)
{
    if (!show || !_record || _record->Frames.empty())
        return;
    DriverData driver;
    driver.User = std::make_shared<Montaro::Models::Application::UserProfile>();
    driver.User->SetUsername(GhostName);
    driver.CarData = GhostRecordFileData::GetCarData(*_record);
    Runtime::GameObject* car = manager.CreateGhost(driver, *_record);
    if (!car)
        return;
    _raced = true;
    _racedTime = _record->RaceTime;
    if (_look)
        _look(*car);
}

bool PersonalBestGhost::Save(const GhostRecordFileData& record)
{
    _savePending = false;
    Runtime::Result<bool> offered = _store.Offer(_key, record);
    if (!offered)
    {
        Runtime::Log::Warning("Personal best not saved: " + offered.Error());
        return false;
    }
    if (offered.Value())
    {
        char line[96];
        std::snprintf(line, sizeof line, "New personal best: %.3f s", static_cast<double>(record.RaceTime));
        Runtime::Log::Info(line);
        _record = record;
    }
    return offered.Value();
}
