/*
 * Splits a binding path into device layout and control path, or fails with a reason that quotes
 * the text. For "<Keyboard>/w", '>' is at 9 and '/' at 10, so the layout is the 8 characters from
 * 1 and the control starts at 11.
 */
#include "runtime/input/InputControlPath.h"

namespace Runtime
{

Result<InputControlPath> InputControlPath::Parse(std::string_view text)
{
    const size_t close = text.find('>');
    // The test close < 2 rejects an empty layout, "<>".
    if (text.size() < 4 || text.front() != '<' || close == std::string_view::npos || close < 2)
    {
        return Result<InputControlPath>::Fail("control path \"" + std::string(text) +
                                              "\" must start with <Layout>");
    }
    // The size test comes first so that text[close + 1] is never read past the end, as with
    // "<Gamepad>".
    if (close + 2 > text.size() || text[close + 1] != '/')
    {
        return Result<InputControlPath>::Fail("control path \"" + std::string(text) +
                                              "\" names no control after the layout");
    }
    const std::string_view control = text.substr(close + 2);
    if (control.empty() || control.front() == '/' || control.back() == '/' ||
        control.find("//") != std::string_view::npos)
    {
        return Result<InputControlPath>::Fail("control path \"" + std::string(text) +
                                              "\" has an empty control name");
    }
    InputControlPath path;
    path.layout = std::string(text.substr(1, close - 1));
    path.control = std::string(control);
    return Result<InputControlPath>::Ok(std::move(path));
}

} // namespace Runtime
