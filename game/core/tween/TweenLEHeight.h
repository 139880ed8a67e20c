#pragma once

#include "game/core/tween/TweenBetween.h"

namespace Hollowpine::Core::Tween2
{

// What TweenLEHeight drives: a layout element's preferred height. Implemented by the component that
// owns that height, until the runtime's layout element takes this role.
class IPreferredHeight
{
public:
    virtual ~IPreferredHeight() = default;
    virtual float PreferredHeight() const = 0;
    virtual void SetPreferredHeight(float height) = 0;
};

// Grows or shrinks a layout element (its preferred height); clamped.
class TweenLEHeight : public TweenBetween<float>
{
protected:
    void OnUpdate(float curveValue) override;
};

} // namespace Hollowpine::Core::Tween2
