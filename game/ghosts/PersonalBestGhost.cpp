/*
 * Races the stored best run as a ghost and replaces it when a better one arrives. Start builds the
 * ghost from the loaded record; Save compares the new run with the store, encodes it and leaves
 * the disk write to a worker whose future tells SavePending and WaitForSave how far it is.
 */
#include "game/ghosts/PersonalBestGhost.h"

#include "game/ghosts/GhostManager.h"
#include "game/models/application/UserProfile.h"
#include "runtime/core/Log.h"

#include <chrono>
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
    // Copied because Save may overwrite _record while this time is still wanted.
    _racedTime = _record->RaceTime;
    if (_look)
        _look(*car);
}

bool PersonalBestGhost::SavePending() const
{
    // A zero wait polls the worker without blocking; valid() must come first, as a future that
    // never had a task cannot be waited on.
    return _expectingSave ||
           (_writing.valid() && _writing.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
}

void PersonalBestGhost::WaitForSave()
{
    if (_writing.valid())
        _writing.wait();
}

bool PersonalBestGhost::Save(const GhostRecordFileData& record)
{
    _expectingSave = false;
    if (!_store.IsImprovement(_key, record))
        return false;
    WaitForSave(); // one write at a time
    std::vector<uint8_t> bytes = GhostRecordFileData::GetFormatedData(record);
    char line[96];
    std::snprintf(line, sizeof line, "New personal best: %.3f s", static_cast<double>(record.RaceTime));
    Runtime::Log::Info(line);
    _record = record;
    // The worker gets its own copies of store, key and bytes, so it never touches this object's
    // members.
    _writing = std::async(std::launch::async,
                          [store = _store, key = _key, bytes = std::move(bytes)]
                          {
                              // The log is safe from any thread.
                              if (Runtime::Result<void> written = store.Write(key, bytes); !written)
                                  Runtime::Log::Warning("Personal best not saved: " + written.Error());
                          });
    return true;
}
