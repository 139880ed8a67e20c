#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The parameters of a deep link's query: "scheme://host?a=1&b=2". Anything but exactly one "?" gives
// none; a part without exactly one "=" or with an empty name or value is skipped; a repeated name keeps
// its first value and is reported to onDuplicate. A link longer than maxLength is not read at all.
using DeepLinkArgs = std::map<std::string, std::string, std::less<>>;
bool ParseDeepLinkQuery(std::string_view url, size_t maxLength, DeepLinkArgs& args,
                        const std::function<void(std::string_view name)>& onDuplicate);
