#include "runtime/input/InputControlPath.h"

namespace Runtime
{

bool InputControlPath::TryParse(std::string_view text, InputControlPath& path, std::string& error)
{
    const size_t close = text.find('>');
    if (text.size() < 4 || text.front() != '<' || close == std::string_view::npos || close < 2)
    {
        error = "control path \"" + std::string(text) + "\" must start with <Layout>";
        return false;
    }
    if (close + 2 > text.size() || text[close + 1] != '/')
    {
        error = "control path \"" + std::string(text) + "\" names no control after the layout";
        return false;
    }
    const std::string_view control = text.substr(close + 2);
    if (control.empty() || control.front() == '/' || control.back() == '/' ||
        control.find("//") != std::string_view::npos)
    {
        error = "control path \"" + std::string(text) + "\" has an empty control name";
        return false;
    }
    path.layout = std::string(text.substr(1, close - 1));
    path.control = std::string(control);
    return true;
}

} // namespace Runtime
