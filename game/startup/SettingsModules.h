#pragma once

#include "game/startup/SettingsModule.h"

#include <cstdint>
#include <string>

// The four kinds differ only in how they read and write the store.
class IntSettingsModule final : public SettingsModule<int32_t>
{
public:
    using SettingsModule::SettingsModule;
    int32_t Load() const override;
    void Save(const int32_t& value) override;
};

// Stored as 1 or 0; anything above 0 reads as true.
class BoolSettingsModule final : public SettingsModule<bool>
{
public:
    using SettingsModule::SettingsModule;
    bool Load() const override;
    void Save(const bool& value) override;
};

class FloatSettingsModule final : public SettingsModule<float>
{
public:
    using SettingsModule::SettingsModule;
    float Load() const override;
    void Save(const float& value) override;
};

class StringSettingsModule final : public SettingsModule<std::string>
{
public:
    using SettingsModule::SettingsModule;
    std::string Load() const override;
    void Save(const std::string& value) override;
};
