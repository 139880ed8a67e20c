#pragma once

#include "runtime/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Runtime
{

// The game's key-value store of preferences (integers, floats, strings), kept in one JSON file.
// Changes live in memory until Save(), which replaces the file atomically. A file that cannot be read
// at all is kept aside as "<file>.damaged-<UTC time>", reported at error level, and the store starts
// empty; entries that cannot be read are kept aside in a file of that name (same shape) and the
// others load. A file of another version is copied to "<file>.other-version-<UTC time>" before its
// known entries are read, since the next save replaces it.
//
// File shape (version 1):
//   {"format":"NAME-prefs","version":1,"entries":{"KEY":{"type":"int","value":3}, ...}}
// where NAME is Application::Name(),
// with type "int", "float" (non-finite floats as the strings "NaN", "Infinity", "-Infinity"),
// "string", or "base64" (a string that is not valid UTF-8, kept byte for byte).
class PlayerPrefs
{
public:
    static constexpr const char* DefaultFileName = "prefs.json";

    // Loads the file if it exists.
    explicit PlayerPrefs(std::filesystem::path file);
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The store the game uses: Paths::PersistentDataPath()/prefs.json unless UseDefaultFile chose
    // another file. Created on first use.
    static PlayerPrefs& Default();
    // Points the default store at another file (loading it); earlier unsaved changes are dropped.
    static void UseDefaultFile(const std::filesystem::path& file);

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The stored value, or defaultValue when the key is absent or holds another kind.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // The stored value as text whatever its kind (numbers in decimal), for keeping a value aside
    // that its reader could not use; empty when absent.
    std::string GetText(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store. Failures are logged at error level and returned; the memory copy
    // stays, so a later Save can still succeed.
    Result<void> Save();

    const std::filesystem::path& File() const { return _file; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    void Load();
    void Reopen(const std::filesystem::path& file);
    void MoveAside(const std::string& reason);
    std::filesystem::path AsidePath(const std::string& tag) const;
    std::string Serialize() const;

    mutable std::mutex _mutex;
    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    std::string _lastSaved; // text of the last successful save, to skip rewriting it unchanged
};

} // namespace Runtime
