/*
 * Formats one access log line per request and hides secret query values in it. Line passes the
 * target through MaskTarget, which compares decoded, lowercased parameter names with a fixed list,
 * and then replaces control characters in the result. Nothing is written here; the caller gets the
 * finished string.
 */
#include "server/http/AccessLog.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Montaro::Server::AccessLog
{
namespace
{
// Entries must be lowercase, because they are compared with lowercased names. Keep the count equal
// to the entries: spare slots would be empty strings and match a parameter with no name.
constexpr std::array<std::string_view, 6> SecretKeys = {"token",         "secret",   "pwd",
                                                        "tournamentpwd", "password", "access_token"};

std::string Lower(std::string_view s)
{
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 0x7F can be.
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The name as a server would read it: percent escapes decoded, so "%54oken" is masked too.
std::string DecodedLower(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // Both hex digits must be there and valid; otherwise the percent sign is copied as it
        // stands. For "%54oken", 5 x 16 + 4 = 84 is 'T', so the lowercased result is "token".
        if (s[i] == '%' && i + 2 < s.size())
        {
            const auto hex = [](char c) -> int
            {
                if (c >= '0' && c <= '9')
                    return c - '0';
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            };
            const int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
            if (hi >= 0 && lo >= 0)
            {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i] == '+' ? ' ' : s[i]);
    }
    return Lower(out);
}
} // namespace

std::string MaskTarget(std::string_view target)
{
    const size_t q = target.find('?');
    if (q == std::string_view::npos)
        return std::string(target);
    std::string out(target.substr(0, q + 1));
    std::string_view query = target.substr(q + 1);
    bool first = true;
    while (true)
    {
        // Parts are copied in order with their separators, so only masked values change, and a
        // trailing '&' survives as an empty last part.
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        if (!first)
            out.push_back('&');
        first = false;
        const size_t eq = part.find('=');
        const std::string name = DecodedLower(part.substr(0, eq));
        // The decoded name is used just for the comparison; the log keeps the name as it was sent.
        // "/x?id=5&Token=abc" becomes "/x?id=5&Token=***".
        if (eq != std::string_view::npos &&
            std::find(SecretKeys.begin(), SecretKeys.end(), name) != SecretKeys.end())
        {
            out.append(part.substr(0, eq + 1));
            out.append("***");
        }
        else
            out.append(part);
        if (amp == std::string_view::npos)
            break;
        query = query.substr(amp + 1);
    }
    return out;
}

std::string Line(std::string_view remoteAddress, std::string_view method, std::string_view target, int status,
                 double seconds, size_t responseBytes)
{
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.3fms", seconds * 1000.0);
    // Control characters in the target would let a client forge log lines.
    std::string masked = MaskTarget(target);
    // Each control character becomes one '?'. The cast matters where char is signed: bytes from
    // 0x80 up would be negative, pass the "< 0x20" test and be replaced too.
    for (char& c : masked)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return "access " + std::string(remoteAddress) + " " + std::string(method) + " " + masked + " " +
           std::to_string(status) + " " + timing + " " + std::to_string(responseBytes) + "B";
}
} // namespace Montaro::Server::AccessLog
