/*
 * Writes the blended height through IPreferredHeight, reached by a cast across from the runtime
 * object, so the target's class must derive from both.
 */
#include "game/core/tween/TweenLEHeight.h"

#include "runtime/math/Mathf.h"

namespace Hollowpine::Core::Tween2
{

void TweenLEHeight::OnUpdate(float c)
{
    auto* element = dynamic_cast<IPreferredHeight*>(_target.Get());
    if (!element)
        Unsupported("unsupported object type for NumLerp tween");
    element->SetPreferredHeight(Runtime::Mathf::Lerp(_from, _to, c));
}

} // namespace Hollowpine::Core::Tween2
