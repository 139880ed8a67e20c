/*
 * Puts a thin layer over the default preference store, in which each write or delete is followed
 * by a Save whose result is ignored. LoadFromJson in the header relies on StoredText and
 * KeepAside: text that does not parse moves to a free key, so the next load finds the original key
 * absent.
 */
#include "game/startup/PlayerPrefsStorage.h"

#include "runtime/core/Log.h"

namespace
{
Runtime::PlayerPrefs& Store()
{
    return Runtime::PlayerPrefs::Default();
}
} // namespace

void PlayerPrefsStorage::SaveToInt(std::string_view key, int data)
{
    Store().SetInt(key, data);
    (void)Store().Save();
}

void PlayerPrefsStorage::SaveToFloat(std::string_view key, float data)
{
    Store().SetFloat(key, data);
    (void)Store().Save();
}

void PlayerPrefsStorage::SavetoString(std::string_view key, std::string_view data)
{
    Store().SetString(key, data);
    (void)Store().Save();
}

int PlayerPrefsStorage::LoadFromInt(std::string_view key)
{
    return Store().GetInt(key, 0);
}

float PlayerPrefsStorage::LoadFromFloat(std::string_view key)
{
    return Store().GetFloat(key, 0.0f);
}

std::optional<std::string> PlayerPrefsStorage::LoadFromString(std::string_view key)
{
    // Tells an absent key from a stored empty text, which GetString's result alone might not.
    if (!Store().HasKey(key))
        return std::nullopt;
    return Store().GetString(key);
}

bool PlayerPrefsStorage::HasKey(std::string_view key)
{
    return Store().HasKey(key);
}

void PlayerPrefsStorage::Clear(std::string_view key)
{
    Store().DeleteKey(key);
    (void)Store().Save();
}

std::string PlayerPrefsStorage::StoredText(std::string_view key)
{
    return Store().GetText(key);
}

void PlayerPrefsStorage::KeepAside(std::string_view key, const std::string& error)
{
    const std::string base = std::string(key) + "_UNREADABLE";
    std::string aside = base;
    // For the key "save" this tries "save_UNREADABLE", then "save_UNREADABLE_2", then
    // "save_UNREADABLE_3", so text kept earlier is not overwritten.
    for (int n = 2; Store().HasKey(aside); ++n)
        aside = base + "_" + std::to_string(n);
    // The copy must be made before the key is deleted, or the text would be lost.
    Store().SetString(aside, Store().GetText(key));
    Store().DeleteKey(key);
    (void)Store().Save();
    Runtime::Log::Error("Stored value \"" + std::string(key) + "\" cannot be read (" + error +
                        "); kept under \"" + aside + "\"");
}
