#include "game/menus/SettingToggle.h"

#include "game/core/architecture/IOCContainer.h"
#include "game/startup/SettingsController.h"

void SettingToggle::Bind(Runtime::UI::Toggle& toggle, Select select)
{
    _toggle = &toggle;
    _select = select;
    _changed = toggle.onValueChanged.SubscribeScoped(
        [this](bool on)
        {
            if (_settings && _select)
                _select(*_settings).SetValue(on);
        });
}

void SettingToggle::SetSettings(std::shared_ptr<SettingsController> settings)
{
    _settings = std::move(settings);
    Show();
}

void SettingToggle::Start()
{
    if (!_settings)
        if (const std::shared_ptr<IOCContainer> global = IOCContainer::Global();
            global && global->Contains<SettingsController>())
            _settings = global->GetShared<SettingsController>();
    Show();
}

void SettingToggle::Show()
{
    if (Runtime::UI::Toggle* toggle = _toggle.Get(); toggle && _settings && _select)
        toggle->SetIsOnWithoutNotify(_select(*_settings).Value());
}
