#pragma once

#include "runtime/math/Color.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace Runtime
{
class Camera;
class GameObject;
class Scene;
class Transform;
namespace UI
{
class Button;
class Canvas;
class Dropdown;
class Font;
class Image;
class InputField;
class Slider;
class Toggle;
} // namespace UI
} // namespace Runtime

// The menu's look, and small builders for its widgets, in canvas units (1920 × 1080, centre 0, 0).
namespace MenuLook
{
inline const Runtime::Color Background{0.09f, 0.11f, 0.15f, 1.0f};
inline const Runtime::Color Panel{0.16f, 0.19f, 0.25f, 1.0f};
inline const Runtime::Color PanelLight{0.22f, 0.26f, 0.33f, 1.0f};
inline const Runtime::Color Accent{0.95f, 0.55f, 0.12f, 1.0f};
inline const Runtime::Color Ink{0.94f, 0.95f, 0.97f, 1.0f};
inline const Runtime::Color Muted{0.62f, 0.66f, 0.74f, 1.0f};
} // namespace MenuLook

class Switch;

class MenuWidgets
{
public:
    explicit MenuWidgets(Runtime::Scene& scene);

    Runtime::GameObject& Rect(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                              Runtime::Vector2 size);
    Runtime::UI::Image& Box(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                            Runtime::Vector2 size, Runtime::Color color);
    Runtime::UI::Text& Label(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                             Runtime::Vector2 size, const std::string& text, float fontSize = 30.0f,
                             bool bold = false,
                             Runtime::UI::TextAnchor anchor = Runtime::UI::TextAnchor::MiddleLeft);
    // A tinted button with a centred caption.
    Runtime::UI::Button& MakeButton(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                                    Runtime::Vector2 size, const std::string& caption,
                                    Runtime::Color face = MenuLook::Accent);
    // A labelled on/off switch.
    Runtime::UI::Toggle& MakeToggle(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                                    Runtime::Vector2 size, const std::string& caption);
    // A labelled switch button: its knob slides across a track that lights up while on.
    Switch& MakeSwitch(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                       Runtime::Vector2 size, const std::string& caption);
    Runtime::UI::Slider& MakeSlider(const std::string& name, Runtime::Transform& parent, Runtime::Vector2 at,
                                    Runtime::Vector2 size);
    // A one-line text field with a greyed placeholder.
    Runtime::UI::InputField& MakeInputField(const std::string& name, Runtime::Transform& parent,
                                            Runtime::Vector2 at, Runtime::Vector2 size,
                                            const std::string& placeholder, int characterLimit);
    Runtime::UI::Dropdown& MakeDropdown(const std::string& name, Runtime::Transform& parent,
                                        Runtime::Vector2 at, Runtime::Vector2 size);
    // A full-screen canvas drawn over the camera; its own sort order when it overrides sorting.
    Runtime::UI::Canvas& FullScreenCanvas(Runtime::GameObject& go, Runtime::Camera& camera,
                                          bool overrideSorting);

    Runtime::Scene& GetScene() { return _scene; }

private:
    Runtime::Scene& _scene;
    std::shared_ptr<Runtime::UI::Font> _body;
    std::shared_ptr<Runtime::UI::Font> _bold;
};
