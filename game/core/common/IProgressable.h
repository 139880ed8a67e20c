#pragma once

#include "game/core/common/ProgressChangedEventArgs.h"
#include "runtime/core/Event.h"

namespace Hollowpine::Core::Common
{

// Something that reports a progress from 0 to 1.
class IProgressable
{
public:
    virtual ~IProgressable() = default;

    virtual float Progress() const = 0;
    virtual void SetProgress(float progress) = 0;

    // Sender = the reporting object.
    Runtime::Event<IProgressable&, const ProgressChangedEventArgs&> OnProgressChanged;
};

} // namespace Hollowpine::Core::Common
