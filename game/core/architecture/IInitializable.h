/*
 * Pairs a start call with its shutdown call; neither returns a result.
 */
#pragma once

namespace Hollowpine::Core::Architecture
{

class IInitializable
{
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

} // namespace Hollowpine::Core::Architecture
