#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Toggle.h"

#include <memory>

class BoolSettingsModule;
class SettingsController;

// One on/off setting of the options on its switch: the switch shows the stored value when the
// window starts and writes the setting on every change.
class SettingToggle : public Runtime::Component
{
public:
    using Select = BoolSettingsModule& (*)(SettingsController&);

    void Bind(Runtime::UI::Toggle& toggle, Select select);
    // By default the global container's settings, found at Start.
    void SetSettings(std::shared_ptr<SettingsController> settings);

    void Start() override;

private:
    void Show();

    Runtime::Ref<Runtime::UI::Toggle> _toggle;
    Select _select = nullptr;
    std::shared_ptr<SettingsController> _settings;
    Runtime::ScopedSubscription _changed;
};
