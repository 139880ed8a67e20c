#pragma once

#include "runtime/core/Component.h"

namespace Hollowpine::Core::Common
{

// Marks its object to survive scene loads when the object is created.
class DontDestroyOnLoad : public Runtime::Component
{
public:
    void Awake() override;
};

} // namespace Hollowpine::Core::Common
