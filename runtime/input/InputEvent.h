#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Runtime
{

enum class InputEventType : uint8_t
{
    KeyDown,
    KeyUp,
    Text,
    PointerDown,
    PointerUp,
    PointerMove,
    Wheel,
    FocusLost,
    FocusGained,
};

// Held by modifier keys at the time of the event.
enum InputModifiers : uint8_t
{
    ModifierNone = 0,
    ModifierShift = 1,
    ModifierCtrl = 2,
    ModifierAlt = 4,
};

// One thing that happened to the keyboard, the pointer (mouse or a finger) or the window. Plain
// data with fixed arrays, so queueing and copying never allocates. Positions are screen pixels, x right
// and y up from the bottom left, as Camera::WorldToScreenPoint gives them.
struct InputEvent
{
    InputEventType type = InputEventType::KeyDown;
    // Key by its name on the user's layout ("Return", "Escape", "Up", "Space", "A"), and where known the
    // name of the physical key under it (the same names); bindings prefer the physical one.
    std::array<char, 32> key{};
    std::array<char, 32> code{};
    bool repeat = false;
    uint8_t modifiers = ModifierNone;
    // UTF-8 text typed (Text events), NUL-terminated.
    std::array<char, 32> text{};
    // 0 the mouse, 1.. fingers.
    int pointerId = 0;
    // 0 left (and fingers), 1 right, 2 middle.
    int button = 0;
    float x = 0.0f;
    float y = 0.0f;
    // Wheel notches; +y is away from the user.
    float wheelX = 0.0f;
    float wheelY = 0.0f;

    std::string_view Key() const { return key.data(); }
    std::string_view Code() const { return code.data(); }
    std::string_view Text() const { return text.data(); }
    bool Shift() const { return (modifiers & ModifierShift) != 0; }
    bool Ctrl() const { return (modifiers & ModifierCtrl) != 0; }

    // Builders for code that synthesises input (tests, the script driver); strings that do not fit are
    // cut at a code point boundary.
    static InputEvent KeyDownEvent(std::string_view key, uint8_t modifiers = ModifierNone,
                                   bool repeat = false);
    static InputEvent KeyUpEvent(std::string_view key, uint8_t modifiers = ModifierNone);
    static InputEvent TextEvent(std::string_view utf8);
    static InputEvent Pointer(InputEventType type, float x, float y, int pointerId = 0, int button = 0);
    static InputEvent WheelEvent(float x, float y, float notchesY, float notchesX = 0.0f);
    static InputEvent Focus(bool gained);
};

// Copies `text` into a fixed NUL-terminated array, cut at a code point boundary when too long.
void CopyInputString(std::array<char, 32>& to, std::string_view text);

} // namespace Runtime
