#pragma once

class MenuWidgets;
namespace Runtime
{
class Camera;
class Transform;
} // namespace Runtime
namespace Hollowpine::Core::UI
{
class WindowManager;
}

// The controls window: one row per action (its key, alternative key and pad control), the
// vibration strength and "Reset to defaults". Opened from the options window.
// With no camera (a race's window, built before its camera) its canvas is laid over one later; without
// `layoutEditor` it has no button for the layout editor.
void BuildControlsWindow(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                         Runtime::Camera* camera, bool layoutEditor = true);

// The on-screen layouts over the whole screen, their buttons draggable, with a size slider, the next
// layout, a reset and Done. Opened from the controls window.
void BuildLayoutEditorWindow(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                             Runtime::Camera& camera);

// The "Controller connected" / "Controller disconnected" notice, at the top of that parent.
void BuildControllerNotice(MenuWidgets& ui, Runtime::Transform& parent);
