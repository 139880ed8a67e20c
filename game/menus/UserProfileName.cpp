/*
 * Applies the shared display-name rules with the limit of 24 code points.
 */
#include "game/menus/UserProfileName.h"

#include "runtime/platform/DisplayName.h"

namespace UserProfileName
{
std::optional<std::string> Clean(std::string_view text)
{
    return Runtime::DisplayName::Clean(text, MaxCodePoints);
}
} // namespace UserProfileName
