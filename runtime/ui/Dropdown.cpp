/*
 * Builds a dropdown's option list at run time and takes it down again. Show adds a blocker and a
 * list under the root canvas, with one button row per option; a row's click goes to Pick, which
 * sets the value and then hides the list. Cancel, a click on the blocker and disabling the
 * dropdown go to Hide and leave the value alone. Value changes pass through Set, which keeps
 * _value a usable index while there are options.
 */
#include "runtime/ui/Dropdown.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/math/Matrix4x4.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Image.h"

#include <algorithm>

namespace Runtime::UI
{

namespace
{
// Closes the list when the pointer presses anywhere outside it.
class DropdownBlocker final : public Component, public IPointerClickHandler
{
public:
    Ref<Dropdown> owner;
    void OnPointerClick(PointerEventData&) override
    {
        if (Dropdown* dropdown = owner.Get())
            dropdown->Hide();
    }
};
} // namespace

// Reports the key as used even when the owner is gone, so the event system raises no general
// cancel for it.
bool DropdownItem::OnCancel()
{
    if (auto* owner = dynamic_cast<Dropdown*>(_owner.Get()))
        owner->Hide();
    return true;
}

// The list hangs under the root canvas, not under this object, so it would stay on screen if it
// were not closed here.
void Dropdown::OnDisable()
{
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetOptions(std::vector<std::string> options)
{
    _options = std::move(options);
    // Set returns early while the old index still fits, so the caption is refreshed separately for
    // the new strings. With value 3 and two new options, the value becomes 1 and listeners are
    // told.
    Set(_value, true);
    UpdateCaption();
}

void Dropdown::SetCaptionText(Text* text)
{
    _caption = text;
    UpdateCaption();
}

// Show reads these colours as it builds the rows, so a list that is already open keeps its old
// ones.
void Dropdown::SetListColors(Color background, Color item)
{
    _listBackground = background;
    _itemColor = item;
}

void Dropdown::Set(int value, bool notify)
{
    // Out-of-range values are clamped, not refused: with 4 options, 9 becomes 3 and -1 becomes 0.
    // Without options the value is 0.
    const int clamped = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (clamped == _value)
        return;
    _value = clamped;
    UpdateCaption();
    if (notify)
        onValueChanged.Raise(_value);
}

void Dropdown::UpdateCaption()
{
    if (Text* caption = _caption.Get())
        caption->SetText(_options.empty() ? std::string_view()
                                          : std::string_view(_options[static_cast<size_t>(_value)]));
}

void Dropdown::Show()
{
    // The check for options also covers the last line of this method, which needs a row at _value.
    if (IsExpanded() || _options.empty() || !IsInteractable())
        return;
    Canvas* canvas = RootCanvasOf(GetTransform());
    const RectTransform* own = GetComponent<RectTransform>();
    if (!canvas || !own)
        return;
    Transform& root = canvas->GetTransform();
    Scene& scene = GetGameObject().GetScene();

    // The blocker covers the whole canvas under the list, last children draw and hit on top.
    GameObject& blocker = scene.CreateGameObject("DropdownBlocker");
    blocker.GetTransform().SetParent(&root, false);
    blocker.AddComponent<RectTransform>(Vector2{100000.0f, 100000.0f});
    // Fully transparent, but still a graphic: the pointer ray finds only objects that have one.
    blocker.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    blocker.AddComponent<DropdownBlocker>().owner = this;
    _blocker = blocker;

    // The list hangs below the dropdown, one row of its height per option, in canvas units.
    const Rect r = own->GetRect();
    // Leads from the dropdown's local space through world space into the root canvas's, where the
    // list is placed.
    const Matrix4x4 toCanvas = root.LocalToWorldMatrix().Inverse() * GetTransform().LocalToWorldMatrix();
    Vector3 topLeft = toCanvas.MultiplyPoint3x4({r.x, r.y, 0.0f});
    const float rowHeight = r.height;
    // At equal scale, four options of height 30 give 120. With the dropdown's bottom at -100 and
    // the canvas's at -200 the list would reach down to -220, so its top is put 120 above the
    // dropdown's top edge.
    const float height = rowHeight * static_cast<float>(_options.size());
    // Where the screen ends below the dropdown, the list opens upwards instead.
    if (const RectTransform* rootRect = canvas->GetComponent<RectTransform>();
        rootRect && topLeft.y - height < rootRect->GetRect().y)
        topLeft = toCanvas.MultiplyPoint3x4({r.x, r.y + r.height + height, 0.0f});
    GameObject& list = scene.CreateGameObject("DropdownList");
    list.GetTransform().SetParent(&root, false);
    list.AddComponent<RectTransform>(Vector2{r.width, height}, Vector2{0.0f, 1.0f});
    list.GetTransform().SetLocalPosition({topLeft.x, topLeft.y, 0.0f});
    list.AddComponent<Image>().SetColor(_listBackground);
    _list = list;

    _items.clear();
    const Text* caption = _caption.Get();
    for (size_t i = 0; i < _options.size(); ++i)
    {
        GameObject& row = scene.CreateGameObject("Item " + std::to_string(i));
        row.GetTransform().SetParent(&list.GetTransform(), false);
        row.AddComponent<RectTransform>(Vector2{r.width, rowHeight});
        // Row centres are measured down from the list's top: with height 30 the first lies at -15
        // and the second at -45.
        row.GetTransform().SetLocalPosition(
            {r.width * 0.5f, -rowHeight * (static_cast<float>(i) + 0.5f), 0.0f});
        Image& background = row.AddComponent<Image>();
        DropdownItem& item = row.AddComponent<DropdownItem>();
        item._owner = this;
        item._index = static_cast<int>(i);
        ColorBlock colors = item.Colors();
        colors.normalColor = _itemColor;
        const auto shade = [&](float f) {
            return Color{_itemColor.r * f, _itemColor.g * f, _itemColor.b * f, _itemColor.a};
        };
        colors.highlightedColor = shade(1.3f);
        colors.selectedColor = shade(1.3f);
        colors.pressedColor = shade(0.8f);
        item.SetColors(colors);
        item.SetTargetGraphic(&background);
        // The index is copied into the handler, as the loop variable is gone by the time of a
        // click.
        item.onClick.Subscribe([this, index = static_cast<int>(i)] { Pick(index); });

        GameObject& labelObject = scene.CreateGameObject("Label");
        labelObject.GetTransform().SetParent(&row.GetTransform(), false);
        labelObject.AddComponent<RectTransform>(Vector2{r.width * 0.9f, rowHeight});
        Text& label = labelObject.AddComponent<Text>();
        label.SetRaycastTarget(false);
        if (caption)
        {
            label.SetFont(caption->GetFont());
            label.SetFontSize(caption->FontSize());
            label.SetColor(caption->GetColor());
            label.SetAlignment(caption->Alignment());
        }
        label.SetText(_options[i]);
        _items.emplace_back(item);
    }
    // Up and down walk the list only, never to what lies behind it.
    for (size_t i = 0; i < _items.size(); ++i)
    {
        Navigation nav;
        nav.mode = Navigation::Mode::Explicit;
        if (i > 0)
            nav.selectOnUp = _items[i - 1].Get();
        if (i + 1 < _items.size())
            nav.selectOnDown = _items[i + 1].Get();
        _items[i]->SetNavigation(nav);
    }
    _items[static_cast<size_t>(_value)]->Select();
}

void Dropdown::Hide()
{
    if (!IsExpanded())
        return;
    // Asked before the rows go, as it decides whether the selection returns to the dropdown. A
    // selection elsewhere is left as it is.
    const bool itemSelected = [&]
    {
        const EventSystem* events = EventSystem::Current();
        GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
        for (const Ref<DropdownItem>& item : _items)
            if (item && &item->GetGameObject() == selected)
                return true;
        return false;
    }();
    if (GameObject* list = _list.Get())
    {
        // The pointer ray skips inactive objects, so the list cannot be hit while its destruction
        // is pending.
        list->SetActive(false);
        Destroy(*list);
    }
    if (GameObject* blocker = _blocker.Get())
    {
        blocker->SetActive(false);
        Destroy(*blocker);
    }
    _list = nullptr;
    _blocker = nullptr;
    _items.clear();
    if (itemSelected && GetGameObject().ActiveInHierarchy())
        Select();
}

// The value is set first, so listeners run while the list is still open.
void Dropdown::Pick(int index)
{
    Set(index, true);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& data)
{
    if (data.button == 0)
        Show();
}

void Dropdown::OnSubmit()
{
    Show();
}

// A closed dropdown leaves the key unused, so the event system can raise its own cancel event.
bool Dropdown::OnCancel()
{
    if (!IsExpanded())
        return false;
    Hide();
    return true;
}

} // namespace Runtime::UI
