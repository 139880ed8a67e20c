#pragma once

#include "runtime/math/Vector2.h"

class MenuWidgets;
class ProductListController;
namespace Runtime
{
class Camera;
class GameObject;
} // namespace Runtime
namespace Hollowpine::Core::UI
{
class WindowManager;
}

// The garage (car customisation) window and the car type window it opens.
void BuildGarageWindows(MenuWidgets& ui, Hollowpine::Core::UI::WindowManager& manager,
                        Runtime::Camera& camera);

// A product list on `host`: a scrolling list under a child at `at`, rows of `columns` items of
// `cell` size; an item is a button with its swatch, picture or caption and a frame while selected.
ProductListController& MakeProductList(MenuWidgets& ui, Runtime::GameObject& host, Runtime::Vector2 at,
                                       Runtime::Vector2 size, Runtime::Vector2 cell, int columns);
