#pragma once

#include "game/core/architecture/IPresenter.h"
#include "game/core/architecture/MemberTable.h"
#include "game/menus/components/Switch.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"

#include <memory>

class BoolSettingsModule;
class SettingsController;

// One on/off setting of the options on its switch: when the interface is assembled the switch
// shows the stored value; every change of the switch writes the setting.
class SettingToggle : public Runtime::Component,
                      public Hollowpine::Core::Architecture::IPresenter,
                      public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    using Select = BoolSettingsModule& (*)(SettingsController&);

    void Bind(Switch& option, Select select);
    // Normally injected.
    void SetSettings(std::shared_ptr<SettingsController> settings);

    void DoInitialize() override { Show(); }
    Runtime::Component* GetViewComponent() const override;
    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

private:
    void Show();

    Runtime::Ref<Switch> _switch;
    Select _select = nullptr;
    std::shared_ptr<SettingsController> _settingsController; // injected
    Runtime::ScopedSubscription _changed;
};
