#pragma once

#include "runtime/input/InputEvent.h"

#include <span>
#include <vector>

namespace Runtime
{

// Events wait in Pending until the input system's frame begins; then they become the frame's events,
// which every consumer (the keyboard device, the interface's event system) reads during that frame.
// The two buffers swap, so once they have grown to a frame's worth nothing allocates.
class InputEventQueue
{
public:
    void Push(const InputEvent& event) { _pending.push_back(event); }
    // Pending events become this frame's; the last frame's are dropped.
    void BeginFrame();
    std::span<const InputEvent> FrameEvents() const { return _frame; }
    std::span<const InputEvent> Pending() const { return _pending; }
    void Clear();

private:
    std::vector<InputEvent> _pending;
    std::vector<InputEvent> _frame;
};

} // namespace Runtime
