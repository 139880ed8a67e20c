/*
 * Lets callers run and delete commands without knowing their concrete type.
 */
#pragma once

namespace Hollowpine::Core::Common
{

class ICommand
{
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

} // namespace Hollowpine::Core::Common
