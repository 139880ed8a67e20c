/*
 * Ties a switch to one boolean setting, in both directions. Bind supplies the switch and the
 * function that picks the setting, while SetSettings supplies the controller; Show does nothing
 * until all three are there. Bind does not refresh the switch itself, so after a late Bind the
 * stored value appears at the next DoInitialize or SetSettings.
 */
#include "game/menus/SettingToggle.h"

#include "game/menus/components/Switch.h"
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

Runtime::Component* SettingToggle::GetViewComponent() const
{
    return _switch.Get();
}

void SettingToggle::Bind(Switch& option, Select select)
{
    _switch = &option;
    _select = select;
    _changed = option.OnChangeState().SubscribeScoped(
        [this](bool on)
        {
            // Tested at the time of the change, because Bind may run before the settings are
            // supplied.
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
    if (Switch* option = _switch.Get(); option && _settingsController && _select)
        option->SetState(_select(*_settingsController).Value(), false);
}
