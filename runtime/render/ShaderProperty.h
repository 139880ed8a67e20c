#pragma once

#include <string>
#include <string_view>

namespace Runtime
{

// Names of shader properties ("_Color", "_MainTex", "_MONTARO_PlayerCarPosition") interned as small
// integers, so per-frame code sets and finds them without comparing strings. Ids are stable for the
// run; an id is valid as soon as the name has been seen once.
struct ShaderProperty
{
    static int ToID(std::string_view name);
    // "" for an id never handed out.
    static const std::string& Name(int id);
};

} // namespace Runtime
