/*
 * The two update steps a managed object offers, ManagedComponent among them.
 */
#pragma once

namespace Hollowpine::Core::Common
{

class IUpdatable
{
public:
    virtual ~IUpdatable() = default;
    virtual void ManagedUpdate() = 0;
    virtual void ManagedFixedUpdate() = 0;
};

} // namespace Hollowpine::Core::Common
