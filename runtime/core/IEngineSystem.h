#pragma once

namespace Runtime
{

class Engine;

// A subsystem the frame loop drives (input, physics, rendering, audio, HTTP...). Hooks run in the
// order systems were added; OnShutdown in reverse order. One frame:
//   OnFrameBegin (input, network pumps)
//   per fixed step: components' FixedUpdate, OnFixedStep(dt) (physics), OnAfterFixedStep (collision
//     and trigger callbacks), then routines waiting for the fixed step
//   components' Update, OnUpdate, routines, components' LateUpdate, OnLateUpdate, OnRender,
//   routines waiting for the end of the frame, deferred destroys and scene changes, OnFrameEnd.
class IEngineSystem
{
public:
    virtual ~IEngineSystem() = default;
    virtual void OnStart(Engine&) {}
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float) {}
    virtual void OnAfterFixedStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    virtual void OnShutdown() {}
};

} // namespace Runtime
