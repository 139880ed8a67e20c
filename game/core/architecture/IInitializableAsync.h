#pragma once

#include "game/core/architecture/IInitializable.h"
#include "game/core/architecture/InitializableFailedEventArgs.h"
#include "game/core/architecture/InitializeRequire.h"
#include "runtime/core/Event.h"

namespace Hollowpine::Core::Architecture
{

// A step that starts asynchronously and reports when it is done (possibly inside Initialize()).
// Senders of the events are the item itself.
class IInitializableAsync : public IInitializable
{
public:
    Runtime::Event<IInitializableAsync&> OnInitialized;
    Runtime::Event<IInitializableAsync&, const InitializableFailedEventArgs&> OnInitializeFailed;
    Runtime::Event<IInitializableAsync&> OnDeinitialized;
    Runtime::Event<IInitializableAsync&, const InitializableFailedEventArgs&> OnDeinitializeFailed;

    // Seconds of unscaled time since application start.
    virtual float StartTime() const { return _startTime; }
    virtual void SetStartTime(float seconds) { _startTime = seconds; }
    virtual float EndTime() const { return _endTime; }
    virtual void SetEndTime(float seconds) { _endTime = seconds; }

    // The [InitializeRequire] table of the item's class, or null when it declares none.
    virtual const InitializeRequire* GetInitializeRequire() const { return nullptr; }

private:
    float _startTime = 0.0f;
    float _endTime = 0.0f;
};

} // namespace Hollowpine::Core::Architecture
