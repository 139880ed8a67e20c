#pragma once

#include "game/core/architecture/MemberTable.h"
#include "game/core/architecture/Presenter.h"
#include "game/menus/IMenuHeaderView.h"
#include "runtime/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace Hollowpine::Core::UI
{
class WindowView;
}

// Follows the focused window: its title, whether the back button shows, and where back leads.
class MenuHeaderPresenter : public Hollowpine::Core::Architecture::Presenter<IMenuHeaderView>,
                            public Hollowpine::Core::Architecture::IHasMemberTable
{
public:
    // While set, back runs this instead of closing the focused window.
    void SetBackButtonOverride(std::function<void()> action)
    {
        _onBackButtonClickedOverride = std::move(action);
    }
    bool HasBackButtonOverride() const { return static_cast<bool>(_onBackButtonClickedOverride); }

    // The window's header title when it has one, else its object's name without "Window"; upper case.
    static std::string TitleOf(const Hollowpine::Core::UI::WindowView& window);

    const Hollowpine::Core::Architecture::MemberTable& GetMemberTable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void OnWindowOpened();
    void OnBack();

    std::shared_ptr<Montaro::Models::Application::UserProfile> _userProfile; // injected
    std::function<void()> _onBackButtonClickedOverride;
    Runtime::ScopedSubscription _opened, _back, _profile, _settings;
};
