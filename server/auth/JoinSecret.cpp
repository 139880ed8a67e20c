/*
 * Generates join secrets and brings typed ones to the same form, both using one alphabet.
 */
#include "server/auth/JoinSecret.h"

#include "runtime/platform/SecureRandom.h"

namespace Montaro::Server::JoinSecret
{
namespace
{
constexpr std::string_view Alphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
}

std::string Generate()
{
    std::string out;
    out.reserve(Length);
    for (size_t i = 0; i < Length; ++i)
        out.push_back(Alphabet[Runtime::SecureRandom::Below(static_cast<uint32_t>(Alphabet.size()))]);
    return out;
}

// "abcde-fgh23" becomes "ABCDEFGH23". Capitals come before the lookup because the alphabet has no
// small letters.
std::string Normalize(std::string_view typed)
{
    // Bounds the work on long input while leaving room for separators.
    if (typed.size() > 64)
        return {};
    std::string out;
    for (char c : typed)
    {
        if (c == ' ' || c == '-')
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (Alphabet.find(c) == std::string_view::npos)
            return {};
        out.push_back(c);
    }
    return out.size() == Length ? out : std::string();
}
} // namespace Montaro::Server::JoinSecret
