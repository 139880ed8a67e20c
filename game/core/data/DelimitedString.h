#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Core::Data
{

// Comma-joined strings with '/' as the escape character: "/" is written "//" and "," is "/,".
class DelimitedString
{
public:
    static constexpr const char* DelimiterString = ",";
    static constexpr char DelimiterChar = ',';
    static constexpr char EscapeChar = '/';
    static constexpr const char* EscapeString = "/";

    static std::string Join(const std::vector<std::string>& strings);
    // An empty source gives no pieces; a trailing "," gives an empty last piece; a source ending
    // in a lone "/" loses its last piece (the escape swallows the end).
    static std::vector<std::string> Split(std::string_view source);
    static std::string UnEscapeString(std::string_view src);
};

} // namespace Hollowpine::Core::Data
