#pragma once

#include "game/controls/OnScreenLayoutEdits.h"
#include "runtime/core/Component.h"
#include "runtime/core/Event.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/RectTransform.h"

#include <string>
#include <vector>

// One on-screen control layout whose buttons (its direct children with a rect) sit where the player
// put them: each at the layout's own place plus the stored offset, scaled by the stored size. It
// follows the stored edits as they change, in the race and in the layout editor alike.
class EditableOnScreenLayout : public Runtime::Component
{
public:
    // Records where the layout puts each button (call once its buttons are built), then applies.
    void SetLayoutIndex(int index);
    int LayoutIndex() const { return _index; }

    // Stores a button's new place (anchored position) or size; both keep the other.
    void Move(const std::string& button, Runtime::Vector2 anchoredPosition);
    void Resize(const std::string& button, float scale);
    OnScreenLayoutEdits::Edit EditOf(const std::string& button) const;
    // A button was pressed in the editor (the one the size slider then changes).
    void Pick(const std::string& button) { OnPicked.Raise(button); }
    Runtime::Event<const std::string&> OnPicked;

    void Apply();
    void OnDestroy() override;

private:
    struct Placed
    {
        Runtime::Ref<Runtime::UI::RectTransform> rect;
        std::string name;
        Runtime::Vector2 authored;
    };

    int _index = 0;
    std::vector<Placed> _buttons;
    Runtime::ScopedSubscription _changed;
};
