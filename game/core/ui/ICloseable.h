#pragma once

namespace Hollowpine::Core::UI
{

// Something the back key can close: a window, the window manager, a pop-up.
class ICloseable
{
public:
    virtual ~ICloseable() = default;
    virtual void Close() = 0;
};

} // namespace Hollowpine::Core::UI
