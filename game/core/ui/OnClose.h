#pragma once

#include "runtime/core/Component.h"

namespace Hollowpine::Core::UI
{

// Closes the topmost closeable (FocusManager::Close) when clicked with the primary button or when
// Action is called.
class OnClose : public Runtime::Component
{
public:
    // Pointer button 0 is the primary one.
    void OnPointerClick(int button);
    void Action();
};

} // namespace Hollowpine::Core::UI
