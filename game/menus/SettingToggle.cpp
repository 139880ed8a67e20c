#include "game/menus/SettingToggle.h"

#include "game/startup/SettingsController.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& SettingToggle::GetMemberTable() const
{
    static const MemberTable table = MemberTable::Of<SettingToggle>({
        Field("_settingsController", &SettingToggle::_settingsController, MemberAccess::Private,
              InjectAttribute()),
    });
    return table;
}

void SettingToggle::Bind(Runtime::UI::Toggle& toggle, Select select)
{
    _toggle = &toggle;
    _select = select;
    _changed = toggle.onValueChanged.SubscribeScoped(
        [this](bool on)
        {
            if (_settingsController && _select)
                _select(*_settingsController).SetValue(on);
        });
}

void SettingToggle::SetSettings(std::shared_ptr<SettingsController> settings)
{
    _settingsController = std::move(settings);
    Show();
}

void SettingToggle::Show()
{
    if (Runtime::UI::Toggle* toggle = _toggle.Get(); toggle && _settingsController && _select)
        toggle->SetIsOnWithoutNotify(_select(*_settingsController).Value());
}
