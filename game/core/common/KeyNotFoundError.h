#pragma once

#include <stdexcept>
#include <string>

namespace Hollowpine::Core::Common
{

// The missing-key error of keyed lookups (container IDs, pool templates, handed-out objects).
class KeyNotFoundError : public std::out_of_range
{
public:
    explicit KeyNotFoundError(const std::string& message) : std::out_of_range(message) {}

    // The standard text for a key that a map does not hold.
    static KeyNotFoundError ForKey(const std::string& key)
    {
        return KeyNotFoundError("The given key '" + key + "' was not present in the dictionary.");
    }
};

} // namespace Hollowpine::Core::Common
