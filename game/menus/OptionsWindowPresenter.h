#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/ui/WindowPresenter.h"
#include "game/menus/IOptionsWindowView.h"
#include "runtime/core/Event.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class SettingsController;
class UserInputLayout;

// Shows the settings once, when initialised, and writes each change back at once.
class OptionsWindowPresenter : public Hollowpine::Core::UI::WindowPresenter<IOptionsWindowView>,
                               public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // One option per quality level: its name followed by " graphics".
    static std::vector<std::string> GraphicsOptionNames(std::span<const std::string_view> levels);

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnHapticSwitch(bool on);

    std::shared_ptr<SettingsController> _settingsController; // injected
    std::shared_ptr<UserInputLayout> _userInputLayout;       // injected
    std::vector<Runtime::ScopedSubscription> _subscriptions;
};
