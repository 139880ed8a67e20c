#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/math/Color.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/EventHandlers.h"
#include "runtime/ui/Graphic.h"

#include <memory>

namespace Runtime::UI
{

enum class SelectionState
{
    Normal,
    Highlighted,
    Pressed,
    Selected,
    Disabled,
};

// How a selectable shows its state on its target graphic.
enum class Transition
{
    None,
    ColorTint,
    SpriteSwap,
};

struct ColorBlock
{
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Sprites for the sprite-swap transition; a missing one shows the target image's own sprite.
struct SpriteState
{
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

struct Navigation
{
    enum class Mode
    {
        None,
        Horizontal,
        Vertical,
        // The nearest selectable on screen in the direction moved.
        Automatic,
        Explicit,
    };
    Mode mode = Mode::Automatic;
    // Explicit targets: selectables (held as components, the class being declared below).
    Ref<Component> selectOnUp;
    Ref<Component> selectOnDown;
    Ref<Component> selectOnLeft;
    Ref<Component> selectOnRight;
};

// Base of every control a player can point at or move to: it is normal, highlighted (pointer over it),
// pressed, selected (the event system's selection) or disabled (not interactable, here or through a
// canvas group), and shows that on its target graphic by colour tint (the graphic takes the
// state's colour) or sprite swap. Navigation moves the selection between live
// selectables, explicitly or by screen position.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler
{
public:
    void OnEnable() override;
    void OnDisable() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& Sprites() const { return _sprites; }
    void SetSprites(SpriteState sprites);

    Navigation& GetNavigation() { return _navigation; }
    void SetNavigation(Navigation navigation) { _navigation = std::move(navigation); }

    SelectionState CurrentState() const { return _state; }
    bool IsHighlighted() const { return _hovering > 0; }
    bool IsPressed() const { return _pressing > 0; }
    bool IsSelected() const;
    // Makes this the event system's selection.
    void Select();

    // The live selectable nearest in that direction on screen (automatic navigation), or null.
    Selectable* FindSelectable(MoveDirection direction) const;
    // Where navigation goes from here in that direction, by its mode.
    Selectable* FindSelectableOnMove(MoveDirection direction) const;
    // Active, on an enabled canvas and overlapping the screen.
    bool IsVisibleOnScreen() const;

    // Works out the state and shows it when it changed; the event system calls it every frame.
    void RefreshState();

    // Every live selectable of the current engine, in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& data) override;

protected:
    Selectable() = default;
    // A derived control's own look on a state change (a toggle's check mark, a slider's handle).
    virtual void OnStateChanged(SelectionState) {}

private:
    SelectionState EvaluateState() const;
    void ApplyState(SelectionState state);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    SpriteState _sprites;
    std::shared_ptr<Sprite> _normalSprite;
    bool _normalSpriteKnown = false;
    Navigation _navigation;
    SelectionState _state = SelectionState::Normal;
    bool _stateShown = false;
    int _hovering = 0;
    int _pressing = 0;
    // Canvas groups' answer, refreshed when any group's interactable flag changes.
    mutable uint64_t _groupVersion = 0;
    mutable bool _groupsAllow = true;
};

} // namespace Runtime::UI
