/*
 * Converts versions between text and four integers, with -1 for an absent component. The
 * constructor refuses a revision without a build, so ToString can stop at the first absent
 * component.
 */
#include "game/core/common/Version.h"
#include "runtime/platform/ParseWhole.h"

#include <stdexcept>
#include <vector>

namespace Hollowpine::Core::Common
{

Version::Version(int major, int minor, int build, int revision)
    : _major(major), _minor(minor), _build(build), _revision(revision)
{
    if (major < 0 || minor < 0 || build < -1 || revision < -1 || (build < 0 && revision >= 0))
        throw std::invalid_argument("Version components must be non-negative");
}

std::optional<Version> Version::TryParse(std::string_view text)
{
    std::vector<int> parts;
    size_t start = 0;
    while (true)
    {
        const size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // Refuses "1..2", a trailing dot as in "1.2.", and a fifth component.
        if (part.empty() || parts.size() == 4)
            return std::nullopt;
        for (char c : part)
        {
            // Digits only, so a sign is refused here and the constructor's check cannot throw for
            // parsed parts.
            if (c < '0' || c > '9')
                return std::nullopt;
        }
        const std::optional<int> value = Runtime::ParseWhole<int>(part);
        if (!value)
            return std::nullopt;
        parts.push_back(*value);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() < 2)
        return std::nullopt;
    // Pads with the absent mark: "1.2" gives 1, 2, -1, -1, and ToString returns "1.2" again.
    parts.resize(4, -1);
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::string Version::ToString() const
{
    std::string text = std::to_string(_major);
    for (int component : {_minor, _build, _revision})
    {
        if (component < 0)
            break;
        text += '.';
        text += std::to_string(component);
    }
    return text;
}

} // namespace Hollowpine::Core::Common
