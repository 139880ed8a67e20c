#pragma once

#include "runtime/math/Color.h"
#include "runtime/math/Vector2.h"
#include "runtime/ui/Text.h"

#include <string_view>

namespace Runtime
{
class GameObject;
class Scene;
class Transform;
namespace UI
{
class Button;
class Image;
} // namespace UI
} // namespace Runtime

// Small builders for the race interface's widgets, in reference units (1920 × 1080).
namespace HudWidgets
{
constexpr const char* BoldFontPath = "fonts/DejaVuSans-Bold.ttf";
constexpr const char* FontPath = "fonts/DejaVuSans.ttf";

struct Place
{
    Runtime::Vector2 Anchor{0.5f, 0.5f}; // on the parent's rect; also the pivot
    Runtime::Vector2 Position{};         // from the anchor
    Runtime::Vector2 Size{100.0f, 100.0f};
};

Runtime::GameObject& Rect(Runtime::Scene& scene, Runtime::Transform& parent, std::string_view name,
                          const Place& place);
// A rect that covers its parent.
Runtime::GameObject& Stretch(Runtime::Scene& scene, Runtime::Transform& parent, std::string_view name);
Runtime::UI::Image& Panel(Runtime::Scene& scene, Runtime::Transform& parent, std::string_view name,
                          const Place& place, Runtime::Color color);
Runtime::UI::Text& Label(Runtime::Scene& scene, Runtime::Transform& parent, std::string_view name,
                         const Place& place, float fontSize, Runtime::UI::TextAnchor alignment,
                         std::string_view text = {}, bool bold = true);
// A button named `name` with a centred caption.
Runtime::UI::Button& Button(Runtime::Scene& scene, Runtime::Transform& parent, std::string_view name,
                            const Place& place, std::string_view caption, Runtime::Color color,
                            Runtime::UI::Text** captionText = nullptr);
} // namespace HudWidgets
