#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Hollowpine::Core::Common
{

// An application version of two to four dot-separated non-negative integers
// (major.minor[.build[.revision]]); an absent component is undefined (-1), so "1.2" differs from "1.2.0".
class Version
{
public:
    Version(int major, int minor, int build = -1, int revision = -1);

    // None unless the text is exactly two to four dot-separated decimal integers that fit an int.
    static std::optional<Version> TryParse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }
    int Revision() const { return _revision; }

    // The canonical text: the defined components joined by dots.
    std::string ToString() const;

    bool operator==(const Version&) const = default;

private:
    int _major;
    int _minor;
    int _build;
    int _revision;
};

} // namespace Hollowpine::Core::Common
