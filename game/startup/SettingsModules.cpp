/*
 * Reads and writes the settings in the default preferences store. Each Save sets the value and
 * flushes at once, so SetValue has gone through the store before listeners are notified. The
 * fallbacks given in Load matter only for a missing key, a case InitializeValue avoids by asking
 * IsSaved first.
 */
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

void IntSettingsModule::Save(const int32_t& value)
{
    Store().SetInt(_id, value);
    (void)Store().Save();
}

bool BoolSettingsModule::Load() const
{
    return Store().GetInt(_id, 0) > 0;
}

void BoolSettingsModule::Save(const bool& value)
{
    Store().SetInt(_id, value ? 1 : 0);
    (void)Store().Save();
}

float FloatSettingsModule::Load() const
{
    return Store().GetFloat(_id, 0.0f);
}

void FloatSettingsModule::Save(const float& value)
{
    Store().SetFloat(_id, value);
    (void)Store().Save();
}

std::string StringSettingsModule::Load() const
{
    return Store().GetString(_id, "");
}

void StringSettingsModule::Save(const std::string& value)
{
    Store().SetString(_id, value);
    (void)Store().Save();
}
