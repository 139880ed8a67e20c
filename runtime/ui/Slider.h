#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace Runtime::UI
{

// A value between min and max, set by pressing or dragging along the slider's rectangle, or by the
// arrow keys along its direction (a tenth of the range, or 1 with whole numbers). It sizes its fill
// rectangle from the start edge to the value and places its handle there, both in the slider's own
// rectangle (they are children of it).
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0..1 along the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float> onValueChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnMove(AxisEventData& data) override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();
    bool Horizontal() const
    {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    }
    bool Reversed() const
    {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

} // namespace Runtime::UI
