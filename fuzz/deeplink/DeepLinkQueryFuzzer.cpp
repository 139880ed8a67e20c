// libFuzzer target for the deep-link query reader: any text must be read or refused, never read past
// its end, crash or trip a sanitizer.
#include "game/startup/DeepLinkQuery.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so reading one byte past the end is caught.
    const std::string url(reinterpret_cast<const char*>(data), size);
    DeepLinkArgs args;
    size_t duplicates = 0;
    ParseDeepLinkQuery(std::string_view(url.data(), url.size()), 2048, args,
                       [&](std::string_view name)
                       {
                           if (name.empty())
                               __builtin_trap();
                           ++duplicates;
                       });
    for (const auto& [name, value] : args)
        if (name.empty() || value.empty() || name.find('&') != std::string::npos)
            __builtin_trap();
    return 0;
}
