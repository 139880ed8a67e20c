#pragma once

#include <string>
#include <string_view>

namespace Runtime
{

class Guid
{
public:
    // A random (version 4, RFC 4122 variant) identifier: 36 lowercase characters,
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static std::string NewGuid();
    // 8-4-4-4-12 hexadecimal digits (either case) with hyphens.
    static bool IsValid(std::string_view text);
};

} // namespace Runtime
