#pragma once

class MenuWidgets;
class MainMenuWindowPresenter;
class MenuHeaderPresenter;
namespace Runtime
{
class Camera;
class GameObject;
class Transform;
} // namespace Runtime
namespace Hollowpine::Core::UI
{
class WindowManager;
}

struct MenuWindows
{
    MainMenuWindowPresenter* MainMenu = nullptr;
};

// The main menu (the default window), options, welcome, close-app (the exit window) and avatar windows.
MenuWindows BuildMenuWindows(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                             Runtime::Camera& camera);

// The bar over every window: back, the window's title, the profile and settings. Without a camera its
// canvas is laid over one later (the race interface's is).
MenuHeaderPresenter& BuildMenuHeader(MenuWidgets& ui, Runtime::Transform& parent, Runtime::Camera* camera);

// A window's object under the manager, with its canvas; the caller adds the view, and the window's
// content goes in its children (shown while the window is).
Runtime::GameObject& MakeWindowObject(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                                      Runtime::Camera& camera, const char* name);
