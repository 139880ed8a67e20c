#pragma once

#include <memory>

class IOCContainer;

namespace Hollowpine::Core::Architecture
{

// Receives the scene's container from its builder; the pipeline then fills the holder's [Inject]
// members from that container before starting it.
class IIOCContainerHolder
{
public:
    virtual ~IIOCContainerHolder() = default;
    virtual std::shared_ptr<IOCContainer> GetIOCContainer() const = 0;
    virtual void SetIOCContainer(std::shared_ptr<IOCContainer> container) = 0;
};

} // namespace Hollowpine::Core::Architecture
