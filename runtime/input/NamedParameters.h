#pragma once

#include "runtime/platform/Result.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Runtime
{

// "Name(a=1,b=-0.5)" as written in action descriptions for composites, processors and interactions.
// Values are numbers; "true"/"false" read as 1/0.
struct NamedParameters
{
    std::string name;
    std::vector<std::pair<std::string, float>> parameters;

    float Get(std::string_view key, float fallback) const;
    bool Has(std::string_view key) const;

    static Result<NamedParameters> Parse(std::string_view text);
    // A list separated by ',' or ';' outside parentheses; empty text gives an empty list.
    static Result<std::vector<NamedParameters>> ParseList(std::string_view text);
};

} // namespace Runtime
