#pragma once

#include <vector>

namespace Runtime::UI
{
class EventSystem;
class Selectable;
} // namespace Runtime::UI

namespace Runtime::UI::detail
{

// Per engine: its event system and the live selectables (enabled, in the order they were enabled).
// Selectables add themselves in OnEnable and leave in OnDisable, so the list never holds a dead one.
struct UiRegistry
{
    EventSystem* eventSystem = nullptr;
    std::vector<Selectable*> selectables;

    // The current engine's, or null without one.
    static UiRegistry* Find();
};

} // namespace Runtime::UI::detail
