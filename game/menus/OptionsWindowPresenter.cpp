/*
 * Connects the settings and the options window in both directions. Initialize first copies the
 * current values into the view, then subscribes to the view's events so that later edits reach the
 * settings. Haptics take a detour through OnHapticSwitch, which turns the switch back off when the
 * device has no haptic feedback.
 */
#include "game/menus/OptionsWindowPresenter.h"

#include "game/core/architecture/InjectAttribute.h"
#include "game/interface/UserInputLayout.h"
#include "game/startup/SettingsController.h"
#include "runtime/platform/IHapticDevice.h"
#include "runtime/render/QualitySettings.h"

using namespace Hollowpine::Core::Architecture;

const MemberTable& OptionsWindowPresenter::GetMemberTable() const
{
    using P = OptionsWindowPresenter;
    static const MemberTable table = MemberTable::Of<P>({
        Field("_settingsController", &P::_settingsController, MemberAccess::Private, InjectAttribute()),
        Field("_userInputLayout", &P::_userInputLayout, MemberAccess::Private, InjectAttribute()),
    });
    return table;
}

// Keeps the order of the levels, so a dropdown index can serve as the quality level: "Low", "High"
// becomes "Low graphics", "High graphics".
std::vector<std::string> OptionsWindowPresenter::GraphicsOptionNames(std::span<const std::string_view> levels)
{
    std::vector<std::string> names;
    names.reserve(levels.size());
    for (std::string_view level : levels)
        names.push_back(std::string(level) + " graphics");
    return names;
}

void OptionsWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    IOptionsWindowView* view = GetView();
    // Nothing is subscribed without a settings controller, which is why OnHapticSwitch can use it
    // unchecked.
    if (!view || !_settingsController)
        return;
    // The lambdas below capture this reference and not the shared_ptr, so they rely on
    // _settingsController holding the object until Deinitialize drops them.
    SettingsController& settings = *_settingsController;
    view->SetMusicSliderValue(settings.MusicVolume.Value());
    view->SetSoundsSliderValue(settings.SoundVolume.Value());
    view->SetGhostsSwitchValue(settings.ShowGhosts.Value());
    view->SetFPSSwitchValue(settings.PowerSaveMode.Value());
    // A stored "on" shows as off where haptics are unavailable; the stored value is not changed
    // here.
    view->SetHapticSwitchValue(settings.HapticFeedback.Value() &&
                               SettingsController::IsHapticFeedbackAvailable());
    // The options go in before the index that points into them.
    view->SetGraphicsDropdownValues(GraphicsOptionNames(Runtime::QualitySettings::Names));
    view->SetGraphicsDropdownSelectedIndex(settings.GraphicsQuality.Value());

    _subscriptions.push_back(view->OnMusicSliderValueChanged.SubscribeScoped(
        [&settings](float v) { settings.MusicVolume.SetValue(v); }));
    _subscriptions.push_back(view->OnSoundsSliderValueChanged.SubscribeScoped(
        [&settings](float v) { settings.SoundVolume.SetValue(v); }));
    _subscriptions.push_back(view->OnGhostsSwitchValueChanged.SubscribeScoped(
        [&settings](bool v) { settings.ShowGhosts.SetValue(v); }));
    _subscriptions.push_back(view->OnFPSSwitchValueChanged.SubscribeScoped(
        [&settings](bool v) { settings.PowerSaveMode.SetValue(v); }));
    _subscriptions.push_back(
        view->OnHapticSwitchValueChanged.SubscribeScoped([this](bool v) { OnHapticSwitch(v); }));
    _subscriptions.push_back(view->OnGraphicsDropdownValueChanged.SubscribeScoped(
        [&settings](int v) { settings.GraphicsQuality.SetValue(v); }));
    _subscriptions.push_back(view->OnInputLayoutClick.SubscribeScoped(
        [this]
        {
            if (_userInputLayout)
                _userInputLayout->CycleLayout();
        }));
}

void OptionsWindowPresenter::Deinitialize()
{
    // Cleared before the base teardown, so no view event reaches the settings after this point.
    _subscriptions.clear();
    WindowPresenter::Deinitialize();
}

void OptionsWindowPresenter::OnHapticSwitch(bool on)
{
    if (SettingsController::IsHapticFeedbackAvailable())
    {
        _settingsController->HapticFeedback.SetValue(on);
        Runtime::Haptics::Play(Runtime::HapticKind::Success);
        return;
    }
    // Nothing to vibrate: the switch does not stay on.
    if (on)
    {
        // Also clears a stored "on". Should the view report the reset below as a change, the call
        // with false would pass both branches and end there.
        _settingsController->HapticFeedback.SetValue(false);
        if (IOptionsWindowView* view = GetView())
            view->SetHapticSwitchValue(false);
    }
}
