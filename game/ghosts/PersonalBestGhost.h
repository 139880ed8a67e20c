#pragma once

#include "game/ghosts/PersonalBestStore.h"
#include "game/ghosts/format/GhostRecordFileData.h"

#include <functional>
#include <future>
#include <optional>

class GhostManager;
namespace Runtime
{
class GameObject;
}

// The player's own best run in a race: loaded when the race scene is built, raced as an extra ghost
// car named "PB" (shown, not ranked: it is the player's own run), and replaced after the finish when
// the new run is strictly faster.
class PersonalBestGhost
{
public:
    static constexpr const char* GhostName = "PB";
    // Gives the PB car its own look once it is dressed as the recorded car (set by the scene).
    using Look = std::function<void(Runtime::GameObject&)>;

    ~PersonalBestGhost() { WaitForSave(); }
    PersonalBestGhost(const PersonalBestGhost&) = delete;
    PersonalBestGhost& operator=(const PersonalBestGhost&) = delete;
    PersonalBestGhost(PersonalBestStore store, PersonalBestStore::Key key, Look look = {})
        : _store(std::move(store)), _key(key), _look(std::move(look))
    {
    }

    // Reads the stored run (a damaged file is set aside by the store).
    void Load() { _record = _store.Load(_key); }
    const std::optional<GhostRecordFileData>& Record() const { return _record; }

    // At the race start: creates the PB car when there is a stored run and show is on.
    void Start(GhostManager& manager, bool show);
    bool Raced() const { return _raced; }
    // The time of the run raced against (the stored one may have been replaced since).
    float RacedTime() const { return _racedTime; }

    // The finish was crossed: the run's record comes a moment later, through Save.
    void ExpectSave() { _expectingSave = true; }
    void CancelSave() { _expectingSave = false; }
    // From the finish until the run's record has come.
    bool AwaitingRecord() const { return _expectingSave; }
    // Until the record has come and its file is written.
    bool SavePending() const;
    // When the run beats the stored one, encodes it here and writes the file on a worker thread
    // (the disk's flush can take longer than a frame); true when it becomes the personal best.
    // Errors are logged.
    bool Save(const GhostRecordFileData& record);
    // Blocks until a save in progress has been written.
    void WaitForSave();

    const PersonalBestStore& Store() const { return _store; }
    const PersonalBestStore::Key& Key() const { return _key; }

private:
    PersonalBestStore _store;
    PersonalBestStore::Key _key;
    Look _look;
    std::optional<GhostRecordFileData> _record;
    std::future<void> _writing;
    bool _expectingSave = false;
    bool _raced = false;
    float _racedTime = 0.0f;
};
