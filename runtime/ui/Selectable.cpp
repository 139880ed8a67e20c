/*
 * Turns pointer, selection and navigation events into one displayed state per control, and moves
 * the selection between controls. The handlers change only the hover and press counts or the event
 * system's selection; RefreshState then derives the state from those and the interactable checks,
 * and ApplyState shows it. The setters for colours, sprites and target graphic clear _stateShown,
 * so the next refresh repaints even in an unchanged state. OnEnable and OnDisable keep the shared
 * registry current, and FindSelectable searches that list, so position-based navigation reaches a
 * control only while it is registered.
 */
#include "runtime/ui/Selectable.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/CanvasSpace.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/detail/UiRegistry.h"

#include <algorithm>
#include <limits>

namespace Runtime::UI
{

namespace
{
// Up is +y. A direction outside the four gives the zero vector, for which FindSelectable returns
// null because nothing lies ahead of it.
Vector2 Direction(MoveDirection d)
{
    switch (d)
    {
    case MoveDirection::Left:
        return {-1.0f, 0.0f};
    case MoveDirection::Right:
        return {1.0f, 0.0f};
    case MoveDirection::Up:
        return {0.0f, 1.0f};
    case MoveDirection::Down:
        return {0.0f, -1.0f};
    default:
        return {};
    }
}

// AllSelectables returns a reference, so it needs an empty list that outlives the call when there
// is no registry.
const std::vector<Selectable*> NONE;
} // namespace

void Selectable::OnEnable()
{
    if (detail::UiRegistry* registry = detail::UiRegistry::Find())
        registry->selectables.push_back(this);
    // The control may sit under different canvas groups than when it was last enabled; a zeroed
    // version makes IsInteractable ask again once the shared version is non-zero.
    _groupVersion = 0;
    _stateShown = false;
}

void Selectable::OnDisable()
{
    // A disabled control may get no matching exit or release, so both counts restart from zero
    // instead of leaving it highlighted or pressed when enabled again.
    _hovering = 0;
    _pressing = 0;
    // Leaves the list before the selection is cleared below, so code run by that change no longer
    // finds this control in AllSelectables.
    if (detail::UiRegistry* registry = detail::UiRegistry::Find())
    {
        auto& list = registry->selectables;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (IsSelected())
        if (EventSystem* events = EventSystem::Current())
            events->SetSelectedGameObject(nullptr);
}

// The reference is to the live registry list: enabling or disabling a selectable while iterating
// over it invalidates the iterators.
const std::vector<Selectable*>& Selectable::AllSelectables()
{
    detail::UiRegistry* registry = detail::UiRegistry::Find();
    return registry ? registry->selectables : NONE;
}

bool Selectable::IsInteractable() const
{
    if (!_interactable)
        return false;
    // Walking the groups above is done only when the shared version has moved; otherwise the
    // cached answer stands, which keeps the per-frame refresh cheap.
    if (_groupVersion != CanvasGroup::InteractableVersion())
    {
        _groupVersion = CanvasGroup::InteractableVersion();
        _groupsAllow = CanvasGroup::GroupsAllowInteraction(GetTransform());
    }
    return _groupsAllow;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    _targetGraphic = graphic;
    // The remembered normal sprite belongs to the previous graphic, so it must be read afresh from
    // the new one.
    _normalSpriteKnown = false;
    _stateShown = false;
}

void Selectable::SetColors(const ColorBlock& colors)
{
    _colors = colors;
    _stateShown = false;
}

void Selectable::SetSprites(SpriteState sprites)
{
    _sprites = std::move(sprites);
    _stateShown = false;
}

bool Selectable::IsSelected() const
{
    const EventSystem* events = EventSystem::Current();
    return events && events->CurrentSelectedGameObject() == &GetGameObject();
}

void Selectable::Select()
{
    if (EventSystem* events = EventSystem::Current())
        events->SetSelectedGameObject(&GetGameObject());
}

// The order of the tests is the priority: a control that is hovered, selected and pressed shows
// Pressed, falls back to Selected on release, and shows Disabled whenever it is not interactable,
// whatever the counts say.
SelectionState Selectable::EvaluateState() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pressing > 0)
        return SelectionState::Pressed;
    if (IsSelected())
        return SelectionState::Selected;
    if (_hovering > 0)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// SetInteractable does not repaint by itself; its effect appears at the next call here.
// _stateShown covers the opposite case, where the state is the same but its look has changed, as
// after SetColors.
void Selectable::RefreshState()
{
    const SelectionState state = EvaluateState();
    if (state == _state && _stateShown)
        return;
    ApplyState(state);
}

void Selectable::ApplyState(SelectionState state)
{
    _state = state;
    _stateShown = true;
    // The target may be null. Both branches below are then skipped, since dynamic_cast of null
    // yields null, but OnStateChanged still runs.
    Graphic* graphic = _targetGraphic.Get();
    if (graphic && _transition == Transition::ColorTint)
    {
        Color tint = _colors.normalColor;
        switch (state)
        {
        case SelectionState::Highlighted:
            tint = _colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = _colors.pressedColor;
            break;
        case SelectionState::Selected:
            tint = _colors.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = _colors.disabledColor;
            break;
        default:
            break;
        }
        graphic->SetTint(tint);
    }
    else if (auto* image = dynamic_cast<Image*>(graphic); image && _transition == Transition::SpriteSwap)
    {
        // Taken before the first swap and then kept. Reading it on each change would pick up, say,
        // the highlighted sprite and show that as the normal one.
        if (!_normalSpriteKnown)
        {
            _normalSprite = image->GetSprite();
            _normalSpriteKnown = true;
        }
        std::shared_ptr<Sprite> sprite;
        switch (state)
        {
        case SelectionState::Highlighted:
            sprite = _sprites.highlightedSprite;
            break;
        case SelectionState::Pressed:
            sprite = _sprites.pressedSprite;
            break;
        case SelectionState::Selected:
            sprite = _sprites.selectedSprite;
            break;
        case SelectionState::Disabled:
            sprite = _sprites.disabledSprite;
            break;
        default:
            break;
        }
        image->SetSprite(sprite ? sprite : _normalSprite);
    }
    // Runs for every transition type, None included, and after _state is updated, so an override
    // sees the new CurrentState.
    OnStateChanged(state);
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (data.button != 0 || !IsInteractable())
        return;
    // Counted before Select, so a refresh triggered by the selection change already evaluates to
    // Pressed and does not show Selected for a moment.
    ++_pressing;
    Select();
    RefreshState();
}

// Interactability is not tested here: a press counted before the control was disabled must still
// be released. A release whose press was never counted stops at the zero test.
void Selectable::OnPointerUp(PointerEventData& data)
{
    if (data.button != 0 || _pressing == 0)
        return;
    --_pressing;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    ++_hovering;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    // An exit can arrive after OnDisable has zeroed the count. Without the floor it would become
    // -1, and the next enter would only bring it back to 0, with no highlight.
    _hovering = std::max(0, _hovering - 1);
    RefreshState();
}

void Selectable::OnSelect()
{
    RefreshState();
}

void Selectable::OnDeselect()
{
    RefreshState();
}

bool Selectable::IsVisibleOnScreen() const
{
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !GetGameObject().ActiveInHierarchy())
        return false;
    const Rect onScreen = ScreenRect(*rect);
    const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // Requires a real area first, so a rectangle collapsed in either dimension counts as not
    // visible wherever it lies.
    return onScreen.width > 0.0f && onScreen.height > 0.0f && Overlaps(onScreen, screen);
}

// Scores each candidate by its distance along the move divided by its squared distance from the
// start point. Moving right, a centre at (100, 0) from the start scores 100/10000 = 0.01, while
// (200, 0) and (100, 100) both score 0.005, so the near one straight ahead wins.
Selectable* Selectable::FindSelectable(MoveDirection direction) const
{
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own)
        return nullptr;
    const Vector2 dir = Direction(direction);
    const Rect from = ScreenRect(*own);
    // Start from the edge facing the move, so a wide neighbour beside us is not missed.
    const Vector2 start = from.Center() + Vector2(dir.x * from.width * 0.5f, dir.y * from.height * 0.5f);
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (Selectable* other : AllSelectables())
    {
        // Mode None also keeps a control from being found by position, though another control's
        // explicit link can still lead to it.
        if (other == this || !other->IsInteractable() || other->_navigation.mode == Navigation::Mode::None)
            continue;
        const RectTransform* rect = other->GetComponent<RectTransform>();
        if (!rect || !other->GetGameObject().ActiveInHierarchy())
            continue;
        const Rect to = ScreenRect(*rect);
        if (to.width <= 0.0f && to.height <= 0.0f)
            continue;
        const Vector2 delta = to.Center() - start;
        const float along = Vector2::Dot(dir, delta);
        // Centres level with or behind the starting edge are not in the direction of the move.
        if (along <= 0.0f)
            continue;
        // Straight ahead and near beats far or off to the side.
        const float score = along / std::max(delta.SqrMagnitude(), 1e-4f);
        // Strictly greater, so on a tie the control enabled first is kept.
        if (score > bestScore)
        {
            bestScore = score;
            best = other;
        }
    }
    return best;
}

// Explicit links are returned without checking that the target is active or interactable; OnMove
// does that. An empty link, or one to a component that is not a Selectable, gives null, with no
// fallback to a search by position.
Selectable* Selectable::FindSelectableOnMove(MoveDirection direction) const
{
    using Mode = Navigation::Mode;
    switch (_navigation.mode)
    {
    case Mode::None:
        return nullptr;
    case Mode::Explicit:
        switch (direction)
        {
        case MoveDirection::Up:
            return dynamic_cast<Selectable*>(_navigation.selectOnUp.Get());
        case MoveDirection::Down:
            return dynamic_cast<Selectable*>(_navigation.selectOnDown.Get());
        case MoveDirection::Left:
            return dynamic_cast<Selectable*>(_navigation.selectOnLeft.Get());
        case MoveDirection::Right:
            return dynamic_cast<Selectable*>(_navigation.selectOnRight.Get());
        default:
            return nullptr;
        }
    case Mode::Horizontal:
        return direction == MoveDirection::Left || direction == MoveDirection::Right
                   ? FindSelectable(direction)
                   : nullptr;
    case Mode::Vertical:
        return direction == MoveDirection::Up || direction == MoveDirection::Down ? FindSelectable(direction)
                                                                                  : nullptr;
    default:
        return FindSelectable(direction);
    }
}

void Selectable::OnMove(AxisEventData& data)
{
    if (data.used)
        return;
    if (Selectable* next = FindSelectableOnMove(data.moveDir))
    {
        if (next->GetGameObject().ActiveInHierarchy() && next->IsInteractable())
        {
            next->Select();
            // Marked used only when the selection was actually handed on; a move that leads
            // nowhere stays unused.
            data.used = true;
        }
    }
}

} // namespace Runtime::UI
