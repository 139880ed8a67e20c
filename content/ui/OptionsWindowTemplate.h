#pragma once

namespace Runtime
{
class Camera;
class GameObject;
class Transform;
} // namespace Runtime
class MenuWidgets;
class OptionsWindowView;

// The options window (volumes, ghosts, power save, haptics, graphics, control layout) under a window
// manager's object, the same in the menu and in a race. With no camera yet its canvas is laid over
// one later (the race interface's is, once the race has its camera). With `controls`, a button
// opens the controls window, which the caller builds beside it.
OptionsWindowView& OptionsWindowTemplate(MenuWidgets& ui, Runtime::Transform& manager,
                                         Runtime::Camera* camera, bool controls = false);
