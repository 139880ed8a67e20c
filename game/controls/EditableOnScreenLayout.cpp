/*
 * Applies the player's stored offsets and scales to the buttons directly under this object.
 * SetLayoutIndex records where each button was authored; Move and Resize only write an edit to
 * ControlsSettings, whose change event calls Apply. Apply places each button at its authored
 * position plus the offset, so repeated edits do not add up.
 */
#include "game/controls/EditableOnScreenLayout.h"

#include "game/controls/ControlsSettings.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Transform.h"

void EditableOnScreenLayout::SetLayoutIndex(int index)
{
    _index = index;
    _buttons.clear();
    Runtime::Transform& own = GetTransform();
    for (size_t i = 0; i < own.ChildCount(); ++i)
    {
        Runtime::GameObject& child = own.GetChild(i).GetGameObject();
        // The children must still be at their authored positions here, because Apply adds the
        // stored offset to what is recorded.
        if (auto* rect = child.GetComponent<Runtime::UI::RectTransform>())
            _buttons.push_back({rect, child.Name(), rect->AnchoredPosition()});
    }
    if (ControlsSettings* controls = ControlsSettings::Current())
        _changed = controls->OnLayoutEditsChanged.SubscribeScoped(
            [this](int layout)
            {
                if (layout == _index)
                    Apply();
            });
    Apply();
}

OnScreenLayoutEdits::Edit EditableOnScreenLayout::EditOf(const std::string& button) const
{
    const ControlsSettings* controls = ControlsSettings::Current();
    return controls ? controls->LayoutEdits().Get(_index, button) : OnScreenLayoutEdits::Edit{};
}

void EditableOnScreenLayout::Move(const std::string& button, Runtime::Vector2 anchoredPosition)
{
    ControlsSettings* controls = ControlsSettings::Current();
    if (!controls)
        return;
    for (const Placed& placed : _buttons)
    {
        if (placed.name != button)
            continue;
        // Starts from the current edit, so that moving a button keeps its scale.
        OnScreenLayoutEdits::Edit edit = EditOf(button);
        // A button authored at (100, 50) and moved to (130, 40) stores the offset (30, -10).
        edit.offset = anchoredPosition - placed.authored;
        controls->SetLayoutEdit(_index, button, edit);
        return;
    }
}

void EditableOnScreenLayout::Resize(const std::string& button, float scale)
{
    ControlsSettings* controls = ControlsSettings::Current();
    if (!controls)
        return;
    OnScreenLayoutEdits::Edit edit = EditOf(button);
    edit.scale = scale;
    controls->SetLayoutEdit(_index, button, edit);
}

void EditableOnScreenLayout::Apply()
{
    for (const Placed& placed : _buttons)
    {
        Runtime::UI::RectTransform* rect = placed.rect.Get();
        if (!rect)
            continue;
        const OnScreenLayoutEdits::Edit edit = EditOf(placed.name);
        rect->SetAnchoredPosition(placed.authored + edit.offset);
        rect->GetTransform().SetLocalScale({edit.scale, edit.scale, 1.0f});
    }
}

void EditableOnScreenLayout::OnDestroy()
{
    // The handler points at this component, so the subscription must not outlive it.
    _changed.Reset();
}
