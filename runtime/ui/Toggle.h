#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

#include <vector>

namespace Runtime::UI
{

class Toggle;

// Keeps at most one of its toggles on; with allowSwitchOff false, clicking the one that is on keeps it on.
class ToggleGroup final : public Component
{
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle off (their onValueChanged fires).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    // Whether a toggle other than `toggle` is on.
    bool AnyOtherOn(const Toggle& toggle) const;

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

// An on/off switch: a click or submit flips isOn and raises onValueChanged; its check mark graphic is
// shown only while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    void OnDestroy() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckMark() const { return _graphic.Get(); }
    void SetCheckMark(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowCheckMark();
    void Flip();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
};

} // namespace Runtime::UI
