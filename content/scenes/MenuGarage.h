#pragma once

class MenuWidgets;
namespace Runtime
{
class Camera;
}
namespace Hollowpine::Core::UI
{
class WindowManager;
}

// The garage (car customisation) window and the car type window it opens.
void BuildGarageWindows(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                        Runtime::Camera& camera);
