#include "game/startup/SettingsModules.h"

#include "runtime/platform/PlayerPrefs.h"

namespace
{
Runtime::PlayerPrefs& Store()
{
    return Runtime::PlayerPrefs::Default();
}
} // namespace

int32_t IntSettingsModule::Load() const
{
    return Store().GetInt(_id, 0);
}

void IntSettingsModule::Write(const int32_t& value)
{
    Store().SetInt(_id, value);
}

bool BoolSettingsModule::Load() const
{
    return Store().GetInt(_id, 0) > 0;
}

void BoolSettingsModule::Write(const bool& value)
{
    Store().SetInt(_id, value ? 1 : 0);
}

float FloatSettingsModule::Load() const
{
    return Store().GetFloat(_id, 0.0f);
}

void FloatSettingsModule::Write(const float& value)
{
    Store().SetFloat(_id, value);
}

std::string StringSettingsModule::Load() const
{
    return Store().GetString(_id, "");
}

void StringSettingsModule::Write(const std::string& value)
{
    Store().SetString(_id, value);
}
