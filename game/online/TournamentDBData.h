#pragma once

#include "game/models/application/Tournament.h"
#include "runtime/core/Event.h"
#include "runtime/platform/Result.h"

#include <memory>
#include <string>
#include <vector>

namespace Runtime
{
class PlayerPrefs;
}

namespace Montaro::Models::Application
{
// The tournaments the player joined, kept on the device under "LOCAL_TOURNAMENT_DB" as
// {"PublicEntries":[...],"PrivateEntries":[...]}. Main thread only.
class TournamentDBData
{
public:
    static constexpr const char* DB_KEY = "LOCAL_TOURNAMENT_DB";

    enum class TournamentKind
    {
        Private = 0,
        Public = 1,
    };

    // prefs must outlive the store (the default store lives for the whole run).
    explicit TournamentDBData(Runtime::PlayerPrefs& prefs) : _prefs(&prefs) {}

    // The stored list, or a new empty one that is saved at once. Stored text that cannot be read is
    // logged, kept aside under DB_KEY + ".damaged-<UTC time>", and an empty store takes its place.
    static std::shared_ptr<TournamentDBData> Load();
    static std::shared_ptr<TournamentDBData> Load(Runtime::PlayerPrefs& prefs);

    // False (with a warning) for a tournament whose Id is already in that list, or an unknown kind.
    bool AddTournament(std::shared_ptr<Tournament> tournament, TournamentKind kind, bool save);
    const std::vector<std::shared_ptr<Tournament>>& GetPublic() const { return _publicEntries; }
    const std::vector<std::shared_ptr<Tournament>>& GetPrivate() const { return _privateEntries; }
    // The public list first, then the private one.
    bool TryGetById(uint32_t id, std::shared_ptr<Tournament>& found) const;
    // Removes that very entry; saves and announces only when save is set.
    void Remove(const std::shared_ptr<Tournament>& tournament, bool save);
    void Clear();
    void Save();

    // The stored form, and reading it back.
    std::string ToJson() const;
    Runtime::Result<void> FromJson(const std::string& text);

    Runtime::Event<> OnDBChange;

private:
    Runtime::PlayerPrefs* _prefs; // not owned
    std::vector<std::shared_ptr<Tournament>> _publicEntries;
    std::vector<std::shared_ptr<Tournament>> _privateEntries;
};
} // namespace Montaro::Models::Application
