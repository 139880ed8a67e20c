/*
 * Swapping hands the emptied buffer's storage back to the pending side.
 */
#include "runtime/input/InputEventQueue.h"

namespace Runtime
{

void InputEventQueue::BeginFrame()
{
    _frame.swap(_pending);
    _pending.clear();
}

void InputEventQueue::Clear()
{
    _pending.clear();
    _frame.clear();
}

} // namespace Runtime
