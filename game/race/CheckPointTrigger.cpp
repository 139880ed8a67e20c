/*
 * Passes collider entries on as an event that also names the trigger entered.
 */
#include "game/race/CheckPointTrigger.h"

#include "runtime/core/GameObject.h"

void CheckPointTrigger::Awake()
{
    if (!_trigger)
        _trigger = GetComponent<Runtime::Collider>();
}

void CheckPointTrigger::OnTriggerEnter(Runtime::Collider& other)
{
    OnTriggerEnterEvent.Raise(*this, other);
}
