/*
 * Builds input events, one factory per kind, each filling only the fields its kind uses. Key names
 * and text are copied into fixed 32-byte arrays, so an event does not depend on the caller's
 * string afterwards.
 */
#include "runtime/input/InputEvent.h"

#include <cstring>

namespace Runtime
{

// Keeps at most 31 bytes plus the terminator. If 32 bytes end in a three-byte character at 29 to
// 31, n backs up from 31 to 29 and that character is dropped whole.
void CopyInputString(std::array<char, 32>& to, std::string_view text)
{
    size_t n = std::min(text.size(), to.size() - 1);
    // Never split a UTF-8 sequence: back up over continuation bytes.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    std::memcpy(to.data(), text.data(), n);
    to[n] = '\0';
}

InputEvent InputEvent::KeyDownEvent(std::string_view key, uint8_t modifiers, bool repeat)
{
    InputEvent e;
    e.type = InputEventType::KeyDown;
    CopyInputString(e.key, key);
    e.modifiers = modifiers;
    e.repeat = repeat;
    return e;
}

InputEvent InputEvent::KeyUpEvent(std::string_view key, uint8_t modifiers)
{
    InputEvent e;
    e.type = InputEventType::KeyUp;
    CopyInputString(e.key, key);
    e.modifiers = modifiers;
    return e;
}

InputEvent InputEvent::TextEvent(std::string_view utf8)
{
    InputEvent e;
    e.type = InputEventType::Text;
    CopyInputString(e.text, utf8);
    return e;
}

InputEvent InputEvent::Pointer(InputEventType type, float x, float y, int pointerId, int button)
{
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.pointerId = pointerId;
    e.button = button;
    return e;
}

InputEvent InputEvent::WheelEvent(float x, float y, float notchesY, float notchesX)
{
    // Pointer supplies the position; its defaults stand for the pointer id and button. Note that
    // the vertical notches come before the horizontal ones.
    InputEvent e = Pointer(InputEventType::Wheel, x, y);
    e.wheelY = notchesY;
    e.wheelX = notchesX;
    return e;
}

InputEvent InputEvent::Focus(bool gained)
{
    InputEvent e;
    e.type = gained ? InputEventType::FocusGained : InputEventType::FocusLost;
    return e;
}

} // namespace Runtime
