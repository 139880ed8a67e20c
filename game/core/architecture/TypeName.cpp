/*
 * Turns type ids into readable names with the C++ ABI demangler; the short form is cut from the
 * full one.
 */
#include "game/core/architecture/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Hollowpine::Core::Architecture
{

std::string TypeName(std::type_index type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // If demangling fails, the raw name is returned.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ShortTypeName(std::type_index type)
{
    const std::string full = TypeName(type);
    // The last "::" outside template arguments starts the short name.
    size_t start = 0;
    int depth = 0;
    // For "A::B<C::D>" start becomes 3 at the first "::"; the second lies at depth 1 and is
    // skipped, giving "B<C::D>".
    for (size_t i = 0; i + 1 < full.size(); ++i)
    {
        const char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (c == ':' && full[i + 1] == ':' && depth == 0)
            start = i + 2;
    }
    return full.substr(start);
}

} // namespace Hollowpine::Core::Architecture
