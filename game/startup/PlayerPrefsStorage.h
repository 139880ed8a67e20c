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
    // T's default when absent or when the text is not a T (logged at error level).
    template <class T> static T LoadFromJson(std::string_view key)
    {
        auto text = LoadFromString(key);
        if (!text)
            return T{};
        auto value = Runtime::Json::Deserialize<T>(*text);
        if (!value)
        {
            LogUnreadable(key, value.Error());
            return T{};
        }
        return std::move(value).Value();
    }

    static bool HasKey(std::string_view key);
    static void Clear(std::string_view key);

private:
    static void LogUnreadable(std::string_view key, const std::string& error);
};
