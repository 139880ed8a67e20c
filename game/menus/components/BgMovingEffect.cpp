/*
 * Centres the picture on its parent once in Awake, then places it anew each frame from two curves
 * read at the current time. The position is computed afresh rather than added up, so no error
 * builds up over time.
 */
#include "game/menus/components/BgMovingEffect.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/Time.h"
#include "runtime/math/Random.h"
#include "runtime/ui/RectTransform.h"

void BgMovingEffect::Awake()
{
    // One offset serves both curves.
    _startOffset = Runtime::Random::Global().Value();
    auto* rect = GetComponent<Runtime::UI::RectTransform>();
    if (!rect)
        return;
    const Runtime::Vector2 centre{0.5f, 0.5f};
    rect->SetAnchors(centre, centre);
    rect->SetPivot(centre);
    rect->SetSizeDelta({2.0f * _maxOffset, 2.0f * _maxOffset});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

void BgMovingEffect::Update()
{
    auto* rect = GetComponent<Runtime::UI::RectTransform>();
    if (!rect)
        return;
    const float time = Runtime::Time::Seconds();
    // With a maximum offset of 50, a curve value of 0.5 gives 25 and -1 gives -50.
    rect->SetAnchoredPosition({_maxOffset * _xAxisCurve.Evaluate(_startOffset + time * _xSpeed),
                               _maxOffset * _yAxisCurve.Evaluate(_startOffset + time * _ySpeed)});
}
