#pragma once

#include "runtime/core/Component.h"
#include "runtime/core/Event.h"

#include <functional>

namespace Hollowpine::Core::Architecture
{

// How a view shows and hides over time. The view sets the four actions for each request and calls
// SetActive; the animation reports each stage through Do..., which runs the action, then the event.
class ViewBaseAnimation : public Runtime::Component
{
public:
    Runtime::Event<ViewBaseAnimation&> OnShowingStarted;
    Runtime::Event<ViewBaseAnimation&> OnShowingEnded;
    Runtime::Event<ViewBaseAnimation&> OnHidingStarted;
    Runtime::Event<ViewBaseAnimation&> OnHidingEnded;

    std::function<void()> StartShowing;
    std::function<void()> EndShowing;
    std::function<void()> StartHiding;
    std::function<void()> EndHiding;

    virtual void SetActive(bool value) = 0;

    void DoStartShowing() { Run(StartShowing, OnShowingStarted); }
    void DoEndShowing() { Run(EndShowing, OnShowingEnded); }
    void DoStartHiding() { Run(StartHiding, OnHidingStarted); }
    void DoEndHiding() { Run(EndHiding, OnHidingEnded); }

private:
    void Run(const std::function<void()>& action, Runtime::Event<ViewBaseAnimation&>& event)
    {
        // A copy: the action may start the next request, which replaces the actions.
        if (std::function<void()> run = action)
            run();
        event.Raise(*this);
    }
};

} // namespace Hollowpine::Core::Architecture
