#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

#include <string>
#include <vector>

namespace Runtime::UI
{

class Dropdown;

// One option of an open dropdown's list: a button that picks its index, and closes the list on cancel.
class DropdownItem final : public Button, public ICancelHandler
{
public:
    bool OnCancel() override;

private:
    friend class Dropdown;
    // The dropdown (declared below) that opened it.
    Ref<Selectable> _owner;
    int _index = 0;
};

// Shows the chosen option in its caption; a click or submit opens the options as a list over
// everything (with a full-screen blocker behind it: a click outside closes it), each option a button
// the pointer or the keys pick. Escape closes the list without a change.
class Dropdown final : public Selectable,
                       public IPointerClickHandler,
                       public ISubmitHandler,
                       public ICancelHandler
{
public:
    void OnDisable() override;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    Text* CaptionText() const { return _caption.Get(); }
    void SetCaptionText(Text* text);
    // The list's colours: background and each item's normal colour.
    void SetListColors(Color background, Color item);

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    // The open list's items, in option order (empty while closed).
    const std::vector<Ref<DropdownItem>>& Items() const { return _items; }

    Event<int> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    bool OnCancel() override;

private:
    friend class DropdownItem;
    void Set(int value, bool notify);
    void UpdateCaption();
    void Pick(int index);

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Text> _caption;
    Ref<GameObject> _blocker;
    Ref<GameObject> _list;
    std::vector<Ref<DropdownItem>> _items;
    Color _listBackground{0.15f, 0.15f, 0.18f, 1.0f};
    Color _itemColor{0.25f, 0.25f, 0.3f, 1.0f};
};

} // namespace Runtime::UI
