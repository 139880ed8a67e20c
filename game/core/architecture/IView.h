/*
 * Contract for a view that is switched active or inactive and reports its active and opened states
 * separately. The callback receives the view along with a bool, so one function can serve several
 * views.
 */
#pragma once

#include "game/core/architecture/AnimationCallbackType.h"
#include "game/core/architecture/SetActiveEventArgs.h"

#include <functional>

namespace Runtime
{
class Transform;
}

namespace Hollowpine::Core::Architecture
{

class IView;
using ViewCallback = std::function<void(IView&, bool)>;

class IView
{
public:
    virtual ~IView() = default;
    virtual Runtime::Transform& CachedTransform() = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsOpened() const = 0;
    virtual void SetActive(bool value) = 0;
    virtual void SetActive(bool value, ViewCallback callback) = 0;
    // The callback is passed by value, so an implementation can keep it after the call returns.
    virtual void SetActive(bool value, ViewCallback callback,
                           AnimationCallbackType animationCallbackType) = 0;
    virtual void StartOpening() = 0;
    virtual void StartClosing() = 0;
    virtual void Opened() = 0;
    virtual void Closed() = 0;
};

} // namespace Hollowpine::Core::Architecture
