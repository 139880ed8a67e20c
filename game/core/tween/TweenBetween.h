#pragma once

#include "game/core/tween/Tween.h"

namespace Hollowpine::Core::Tween2
{

// A tween from one value to another; the subclass says what the value drives.
template <class T> class TweenBetween : public Tween
{
public:
    void SetFrom(T value) { _from = value; }
    void SetTo(T value) { _to = value; }
    T From() const { return _from; }
    T To() const { return _to; }

protected:
    explicit TweenBetween(T start = T{}) : _from(start), _to(start) {}

    T _from;
    T _to;
};

} // namespace Hollowpine::Core::Tween2
