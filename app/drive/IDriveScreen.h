#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Montaro::Drive
{

// A rectangle in screen pixels, x right and y up from the bottom left.
struct DriveRect
{
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    float CenterX() const { return X + Width * 0.5f; }
    float CenterY() const { return Y + Height * 0.5f; }
};

struct DriveText
{
    std::string Name;
    std::string Text;
};

struct DriveControl
{
    std::string Name;
    // Every visible text below the control, joined by spaces.
    std::string Label;
    DriveRect Screen;
};

// What the driver sees of the game and how it reaches it: the visible interface (read) and the
// input path a person's actions take (write). Nothing here calls a control's handler directly.
class IDriveScreen
{
public:
    virtual ~IDriveScreen() = default;

    // Visible texts in drawing order (later ones drawn over earlier ones).
    virtual void VisibleTexts(std::vector<DriveText>& texts) = 0;
    // Visible, interactable controls, topmost first.
    virtual void VisibleControls(std::vector<DriveControl>& controls) = 0;
    // The screen rectangle of a visible object of that name (a control, a list, a panel).
    virtual std::optional<DriveRect> FindVisibleObject(std::string_view name) = 0;

    virtual void PointerMove(float x, float y) = 0;
    virtual void PointerDown(float x, float y) = 0;
    virtual void PointerUp(float x, float y) = 0;
    virtual void Wheel(float x, float y, float notches) = 0;
    virtual void KeyDown(std::string_view sdlKeyName) = 0;
    virtual void KeyUp(std::string_view sdlKeyName) = 0;
    // UTF-8 text as the platform's text input delivers it (at most 31 bytes a call).
    virtual void TextInput(std::string_view utf8) = 0;

    // Asks for a PNG of this frame at its end; false with a reason where none can be taken (headless).
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    virtual void Quit() = 0;
};

} // namespace Montaro::Drive
