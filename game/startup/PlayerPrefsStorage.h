#pragma once

#include "runtime/platform/Json.h"
#include "runtime/platform/PlayerPrefs.h"

#include <optional>
#include <string>
#include <string_view>

// Stored-preference helpers; every save flushes the store at once.
class PlayerPrefsStorage
{
public:
    static void SaveToInt(std::string_view key, int data);
    static void SaveToFloat(std::string_view key, float data);
    static void SavetoString(std::string_view key, std::string_view data);
    // Stores data as JSON text (its to_json) and returns the text.
    template <class T> static std::string SaveToJson(std::string_view key, const T& data)
    {
        std::string text = Runtime::Json::Serialize(data);
        SavetoString(key, text);
        return text;
    }

    static int LoadFromInt(std::string_view key);     // 0 when absent
    static float LoadFromFloat(std::string_view key); // 0 when absent
    static std::optional<std::string> LoadFromString(std::string_view key);
    // T's default when absent or when the text is not a T; then the text is moved to
    // "<key>_UNREADABLE" (a number added when taken) and logged at error level, never dropped.
    template <class T> static T LoadFromJson(std::string_view key)
    {
        if (!HasKey(key))
            return T{};
        auto value = Runtime::Json::Deserialize<T>(StoredText(key));
        if (!value)
        {
            KeepAside(key, value.Error());
            return T{};
        }
        return std::move(value).Value();
    }

    static bool HasKey(std::string_view key);
    static void Clear(std::string_view key);

private:
    static std::string StoredText(std::string_view key);
    static void KeepAside(std::string_view key, const std::string& error);
};
