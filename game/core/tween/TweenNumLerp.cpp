/*
 * Interpolates between two integers and shows the whole part as text: from 0 to 10, a curve value
 * of 0.37 gives 3.7 and shows 3.
 */
#include "game/core/tween/TweenNumLerp.h"

#include "runtime/math/Mathf.h"
#include "runtime/ui/Text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Hollowpine::Core::Tween2
{

void TweenNumLerp::OnUpdate(float c)
{
    auto* text = dynamic_cast<Runtime::UI::Text*>(_target.Get());
    if (!text)
        Unsupported("unsupported object type for NumLerp tween");
    // Subtracting as double avoids the int overflow that far-apart ends of opposite sign would
    // cause.
    const double value = static_cast<double>(_from) +
                         (static_cast<double>(_to) - static_cast<double>(_from)) * Runtime::Mathf::Clamp01(c);
    // Written into a stack buffer: a counting text allocates nothing per frame.
    char digits[16];
    // The longest 32-bit value, -2147483648, needs 11 characters, so 16 are enough. to_chars
    // writes no terminator, hence the explicit length.
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(std::trunc(value))).ptr;
    text->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

} // namespace Hollowpine::Core::Tween2
