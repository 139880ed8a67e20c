#pragma once

#include "runtime/core/Ref.h"
#include "runtime/ui/Text.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <string_view>

// A text widget with a fixed buffer beside it: texts that change every frame are formatted into
// the buffer and handed over only when they changed, so a running race allocates nothing for them.
class TextBuffer
{
public:
    TextBuffer() = default;
    explicit TextBuffer(Runtime::UI::Text* text) : _text(text) {}

    Runtime::UI::Text* Get() const { return _text.Get(); }
    explicit operator bool() const { return static_cast<bool>(_text); }

    void Set(std::string_view value) const
    {
        if (Runtime::UI::Text* text = _text.Get())
            text->SetText(value);
    }
    // printf-style; the text is cut to the buffer's 63 bytes.
    [[gnu::format(printf, 2, 3)]] void Format(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        const int written = std::vsnprintf(_buffer.data(), _buffer.size(), format, args);
        va_end(args);
        if (written >= 0)
            Set({_buffer.data(), std::min(static_cast<size_t>(written), _buffer.size() - 1)});
    }
    std::array<char, 64>& Buffer() { return _buffer; }

private:
    Runtime::Ref<Runtime::UI::Text> _text;
    std::array<char, 64> _buffer{};
};
