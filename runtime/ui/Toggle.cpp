/*
 * Implements an on/off switch and the group that makes several of them exclusive. Clicks, submits
 * and the public setters all end in Toggle::Set, which asks the group whether switching off is
 * allowed and tells it when the toggle comes on. The group then calls Set on the others, so the
 * two classes call each other, and the state must change before the group is told.
 */
#include "runtime/ui/Toggle.h"

#include "runtime/ui/Graphic.h"

#include <algorithm>

namespace Runtime::UI
{

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    for (const Ref<Toggle>& t : _toggles)
        if (t.Get() == &toggle)
            return;
    _toggles.emplace_back(toggle);
}

// Also sweeps out references whose toggle is gone.
void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; }),
                   _toggles.end());
}

// `toggle` must already be on: each Set(false) below checks AnyOtherOn, and would be refused if it
// found no other toggle on. The loop goes by index because listeners run inside it and may change
// _toggles.
void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* other = _toggles[i].Get(); other && other != &toggle && other->IsOn())
            other->Set(false, true);
}

bool ToggleGroup::AnyTogglesOn() const
{
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const
{
    for (const Ref<Toggle>& t : _toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->IsOn())
            return toggle;
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const
{
    for (const Ref<Toggle>& t : _toggles)
        if (const Toggle* other = t.Get(); other && other != &toggle && other->IsOn())
            return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff()
{
    // Without this permission the last toggle still on would refuse to go off.
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    for (size_t i = 0; i < _toggles.size(); ++i)
        if (Toggle* t = _toggles[i].Get())
            t->Set(false, true);
    _allowSwitchOff = allow;
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = _group.Get())
        group->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get())
        old->UnregisterToggle(*this);
    _group = group;
    if (group)
    {
        group->RegisterToggle(*this);
        // A toggle that joins while on wins over the one already on in the group.
        if (_isOn)
            group->NotifyToggleOn(*this);
    }
}

void Toggle::SetCheckMark(Graphic* graphic)
{
    _graphic = graphic;
    ShowCheckMark();
}

void Toggle::ShowCheckMark()
{
    if (Graphic* graphic = _graphic.Get())
        graphic->SetEnabled(_isOn);
}

// The others are switched off before this toggle's own event is raised, so its listeners see the
// group settled. `notify` covers only this toggle; those the group turns off raise their events
// regardless.
void Toggle::Set(bool value, bool notify)
{
    if (value == _isOn)
        return;
    ToggleGroup* group = _group.Get();
    // The last toggle on in a group that must keep one stays on.
    if (!value && group && !group->AllowSwitchOff() && !group->AnyOtherOn(*this))
        return;
    _isOn = value;
    ShowCheckMark();
    if (value && group)
        group->NotifyToggleOn(*this);
    if (notify)
        onValueChanged.Raise(_isOn);
}

// The active and interactable checks guard user input only; SetIsOn from code works without them.
void Toggle::Flip()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& data)
{
    if (data.button == 0)
        Flip();
}

void Toggle::OnSubmit()
{
    Flip();
}

} // namespace Runtime::UI
