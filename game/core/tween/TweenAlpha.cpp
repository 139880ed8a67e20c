/*
 * Blends the two alpha ends by the curve value and writes the result to the target, trying a
 * canvas group first and a graphic second; another kind of target throws.
 */
#include "game/core/tween/TweenAlpha.h"

#include "runtime/math/Mathf.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"

namespace Hollowpine::Core::Tween2
{

void TweenAlpha::OnUpdate(float c)
{
    const float alpha = Runtime::Mathf::Lerp(_from, _to, c);
    if (auto* group = dynamic_cast<Runtime::UI::CanvasGroup*>(_target.Get()))
    {
        group->SetAlpha(alpha);
        return;
    }
    auto* graphic = dynamic_cast<Runtime::UI::Graphic*>(_target.Get());
    if (!graphic)
        Unsupported("unsupported object type for Alpha tween");
    // Read again at every step, so a tint changed by other code during the fade is kept.
    Runtime::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

} // namespace Hollowpine::Core::Tween2
