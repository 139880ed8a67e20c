/*
 * Keeps one process-wide name behind a mutex. The setter checks the text before it takes the lock,
 * and the getter returns a copy made under that lock, so a caller holds no reference into storage
 * that another thread may replace.
 */
#include "runtime/platform/Application.h"

#include <algorithm>
#include <mutex>

namespace Runtime
{
namespace
{
// Function statics: a game may name itself from a static initialiser.
std::mutex& NameMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& NameStorage()
{
    static std::string name = Application::DefaultName;
    return name;
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}
} // namespace

Result<void> Application::SetName(std::string_view name)
{
    // "." and ".." consist of permitted characters, so the character test alone would let them
    // through.
    if (name.empty() || name.size() > 64 || name == "." || name == ".." ||
        !std::all_of(name.begin(), name.end(), IsNameCharacter))
        return Result<void>::Fail("not a usable application name: \"" + std::string(name) + "\"");
    std::lock_guard lock(NameMutex());
    NameStorage() = name;
    return Result<void>::Ok();
}

std::string Application::Name()
{
    std::lock_guard lock(NameMutex());
    return NameStorage();
}

} // namespace Runtime
