/*
 * Holds the single table of registered classes and looks them up by name; an unknown name gives
 * null.
 */
#include "game/core/ui/UIActionRegistry.h"

namespace Hollowpine::Core::UI
{

std::map<std::string, UIActionRegistry::ClassEntry, std::less<>>& UIActionRegistry::Classes()
{
    // Built on first use, so registering during static initialisation works too.
    static std::map<std::string, ClassEntry, std::less<>> classes;
    return classes;
}

const UIActionRegistry::ClassEntry* UIActionRegistry::FindClass(std::string_view className)
{
    const auto& classes = Classes();
    const auto found = classes.find(className);
    return found == classes.end() ? nullptr : &found->second;
}

} // namespace Hollowpine::Core::UI
