#pragma once

namespace Runtime
{
class Component;
}

namespace Hollowpine::Core::Architecture
{

class IPresenter
{
public:
    virtual ~IPresenter() = default;
    virtual void DoInitialize() = 0;
    // The view component found on the presenter's object, or null.
    virtual Runtime::Component* GetViewComponent() const = 0;
};

} // namespace Hollowpine::Core::Architecture
