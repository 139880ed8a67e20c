#pragma once

#include "game/core/ui/WindowManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/SceneManager.h"

#include <string>

// What the menu tests look at: the focused window's object name, and a widget by its object name that
// a player can see (active in the hierarchy).
namespace MenuProbe
{
inline std::string Focused()
{
    Hollowpine::Core::UI::WindowManager* manager = Hollowpine::Core::UI::WindowManager::Instance();
    auto* window = manager ? manager->FocusedWindow() : nullptr;
    return window ? window->GetGameObject().Name() : "";
}

template <class T> T* Visible(const std::string& name)
{
    for (T* widget : Runtime::SceneManager::FindObjectsOfType<T>())
        if (widget->GetGameObject().Name() == name && widget->GetGameObject().ActiveInHierarchy())
            return widget;
    return nullptr;
}
} // namespace MenuProbe
