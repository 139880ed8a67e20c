/*
 * Blends the two colours and writes the result to the material if one is set, otherwise to the
 * graphic target.
 */
#include "game/core/tween/TweenColor.h"

#include "runtime/render/Material.h"
#include "runtime/ui/Graphic.h"

namespace Hollowpine::Core::Tween2
{

void TweenColor::OnUpdate(float c)
{
    const Runtime::Color color = Runtime::Color::Lerp(_from, _to, c);
    // A set material wins: the scene-object target is then not looked at and may be null.
    if (_material)
    {
        _material->SetColor("_Color", color);
        return;
    }
    auto* graphic = dynamic_cast<Runtime::UI::Graphic*>(_target.Get());
    if (!graphic)
        Unsupported("unsupported object type for Alpha tween");
    graphic->SetColor(color);
}

} // namespace Hollowpine::Core::Tween2
