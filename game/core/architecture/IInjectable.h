#pragma once

#include <string>

namespace Hollowpine::Core::Architecture
{

// A presenter that is registered under its own ID instead of the empty one.
class IInjectable
{
public:
    virtual ~IInjectable() = default;
    virtual std::string InjectId() const = 0;
};

} // namespace Hollowpine::Core::Architecture
