/*
 * Joins the controls window's view to the player's settings. A click on a binding goes to Choose,
 * which gives two callbacks to the BindingCapture on the same game object; the captured control is
 * written to ControlsSettings, whose change event leads back to Refresh. _waitingFor marks the
 * cell being captured and has to be cleared before the redraw, or the cell would keep its prompt.
 */
#include "game/controls/ControlsWindowPresenter.h"

#include "game/controls/BindingCapture.h"
#include "game/controls/ControlsSettings.h"
#include "runtime/core/GameObject.h"
#include "runtime/platform/IHapticDevice.h"

#include <cctype>
#include <cmath>
#include <span>
#include <string_view>

namespace
{

struct Named
{
    std::string_view control;
    const char* shown;
};

// Only names that read badly when merely capitalised need a row; "space" has none and DisplayName
// shows it as "Space".
constexpr Named KEY_NAMES[] = {
    {"upArrow", "Up"},        {"downArrow", "Down"},        {"leftArrow", "Left"},
    {"rightArrow", "Right"},  {"leftShift", "L Shift"},     {"rightShift", "R Shift"},
    {"leftCtrl", "L Ctrl"},   {"rightCtrl", "R Ctrl"},      {"leftAlt", "L Alt"},
    {"rightAlt", "R Alt"},    {"numpadEnter", "Pad Enter"}, {"numpadPlus", "Pad +"},
    {"numpadMinus", "Pad -"}, {"pageUp", "Page Up"},        {"pageDown", "Page Down"},
};

constexpr Named PAD_NAMES[] = {
    {"buttonSouth", "A"},  {"buttonEast", "B"},    {"buttonWest", "X"},      {"buttonNorth", "Y"},
    {"leftTrigger", "LT"}, {"rightTrigger", "RT"}, {"leftShoulder", "LB"},   {"rightShoulder", "RB"},
    {"start", "Start"},    {"select", "Back"},     {"leftStickPress", "L3"}, {"rightStickPress", "R3"},
};

std::string Capitalised(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

} // namespace

std::string ControlsWindowPresenter::DisplayName(ControlSlot slot, const std::string& control)
{
    if (control.empty())
        return "None";
    // The two tables differ in length and so in type; the spans give the conditional one common
    // type.
    for (const Named& named :
         IsKeySlot(slot) ? std::span<const Named>(KEY_NAMES) : std::span<const Named>(PAD_NAMES))
        if (named.control == control)
            return named.shown;
    if (const size_t slash = control.find('/'); slash != std::string::npos)
    {
        // "leftStick/left" -> "Left stick left", "dpad/up" -> "D-pad up".
        std::string base = control.substr(0, slash);
        // "leftStick" has 9 characters; dropping the last 5 leaves "left", shown as "Left stick".
        // A base matching neither test is shown as it stands.
        if (base == "dpad")
            base = "D-pad";
        else if (base.size() > 5 && base.ends_with("Stick"))
            base = Capitalised(base.substr(0, base.size() - 5)) + " stick";
        return base + " " + control.substr(slash + 1);
    }
    return Capitalised(control);
}

void ControlsWindowPresenter::Initialize()
{
    WindowPresenter::Initialize();
    _settings = ControlsSettings::Current();
    // A window closed while a binding waits must not keep listening.
    CloseCallback = [this]
    {
        if (auto* capture = GetGameObject().GetComponent<BindingCapture>())
            capture->Cancel();
    };
    IControlsWindowView* view = GetView();
    if (!view || !_settings)
        return;
    view->SetVibration(_settings->VibrationStrength());
    Refresh();
    _subscriptions.push_back(view->OnBindingClick.SubscribeScoped(
        [this](ControlAction action, ControlSlot slot) { Choose(action, slot); }));
    _subscriptions.push_back(view->OnResetClick.SubscribeScoped(
        [this]
        {
            // Cancelled before the reset, so that a key pressed afterwards cannot replace a
            // restored default.
            if (auto* capture = GetGameObject().GetComponent<BindingCapture>())
                capture->Cancel();
            _settings->ResetToDefaults();
            // The bindings redraw through OnBindingsChanged, but nothing here listens for the
            // strength, so the slider is set by hand.
            if (IControlsWindowView* v = GetView())
                v->SetVibration(_settings->VibrationStrength());
        }));
    _subscriptions.push_back(view->OnVibrationChanged.SubscribeScoped(
        [this](float value)
        {
            // Rounds to the nearest percent: 0.756 is stored as 76, where a plain cast would give
            // 75.
            _settings->SetVibrationStrength(static_cast<int>(std::lround(value * 100.0f)));
            // Lets the player feel the new strength.
            Runtime::Haptics::Play(Runtime::HapticKind::MediumImpact);
        }));
    _subscriptions.push_back(_settings->OnBindingsChanged.SubscribeScoped([this] { Refresh(); }));
}

void ControlsWindowPresenter::Deinitialize()
{
    // Before this presenter goes: the wait's callbacks point at it.
    if (auto* capture = GetGameObject().GetComponent<BindingCapture>())
        capture->Cancel();
    // Dropped before _settings is cleared, since the reset and vibration handlers use that pointer
    // without a check.
    _subscriptions.clear();
    _settings = nullptr;
    WindowPresenter::Deinitialize();
}

void ControlsWindowPresenter::Choose(ControlAction action, ControlSlot slot)
{
    auto* capture = GetGameObject().GetComponent<BindingCapture>();
    if (!capture || !_settings)
        return;
    // The callbacks run after this method has returned, so they hold the action and slot by value.
    capture->Begin(
        slot,
        [this, action, slot](const std::string& control)
        {
            _waitingFor.reset();
            if (_settings)
                _settings->SetBinding(action, slot, control);
            // SetBinding raises its event only for an accepted control; this call also removes the
            // prompt after a refused one.
            Refresh();
        },
        [this]
        {
            _waitingFor.reset();
            Refresh();
        });
    // Set after Begin, which cancels any earlier wait; that wait's callback clears _waitingFor and
    // would wipe the new mark.
    _waitingFor = std::pair{action, slot};
    Refresh();
}

void ControlsWindowPresenter::Refresh()
{
    IControlsWindowView* view = GetView();
    if (!view || !_settings)
        return;
    const ControlBindings& bindings = _settings->Bindings();
    // Redraws every cell, because one change can create or end a conflict shown on another.
    for (ControlAction action : AllControlActions)
    {
        for (ControlSlot slot : AllControlSlots)
        {
            // An empty _waitingFor equals no pair, so with no wait in progress each cell shows its
            // binding.
            if (_waitingFor == std::pair{action, slot})
                view->SetBinding(action, slot, IsKeySlot(slot) ? "Press a key" : "Press a button",
                                 IControlsWindowView::BindingLook::Waiting);
            else
                view->SetBinding(action, slot, DisplayName(slot, bindings.Get(action, slot)),
                                 bindings.HasConflict(action, slot)
                                     ? IControlsWindowView::BindingLook::Conflict
                                     : IControlsWindowView::BindingLook::Normal);
        }
    }
}
