#pragma once

#include "runtime/platform/Result.h"

#include <string>
#include <string_view>

namespace Runtime
{

// The game's name, which the runtime has none of its own: it names the persistent data folder
// ($XDG_DATA_HOME/NAME), tags the preferences file ("NAME-prefs"), is the HTTP User-Agent and the
// window's default title. The game sets it first thing at start-up. Until then it is the neutral
// DefaultName, so a program that forgets keeps its files apart from any named game's.
class Application
{
public:
    static constexpr const char* DefaultName = "runtime-app";

    // Letters, digits, '.', '_' and '-' only (it becomes a folder name), at most 64 of them, not
    // "." or "..". A refused name leaves the current one in place.
    static Result<void> SetName(std::string_view name);
    static std::string Name();
};

} // namespace Runtime
