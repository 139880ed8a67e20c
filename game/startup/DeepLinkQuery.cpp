/*
 * Cuts the query at each "&" and keeps the well-formed pairs as raw text, without decoding percent
 * escapes. A false result means only that the link was too long; a link without a usable query
 * gives true and an empty map.
 */
#include "game/startup/DeepLinkQuery.h"

bool ParseDeepLinkQuery(std::string_view url, size_t maxLength, DeepLinkArgs& args,
                        const std::function<void(std::string_view name)>& onDuplicate)
{
    args.clear();
    if (url.size() > maxLength)
        return false;
    const size_t question = url.find('?');
    if (question == std::string_view::npos || url.find('?', question + 1) != std::string_view::npos)
        return true;
    std::string_view query = url.substr(question + 1);
    while (true)
    {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        const size_t eq = part.find('=');
        // "a=1" passes; "=1" fails on eq > 0, "a=" on eq + 1 < size (2 < 2), and "a=b=c" on its
        // second "=".
        if (eq != std::string_view::npos && part.find('=', eq + 1) == std::string_view::npos && eq > 0 &&
            eq + 1 < part.size())
        {
            const std::string_view name = part.substr(0, eq);
            if (args.find(name) != args.end())
            {
                if (onDuplicate)
                    onDuplicate(name);
            }
            else
                args.emplace(std::string(name), std::string(part.substr(eq + 1)));
        }
        if (amp == std::string_view::npos)
            return true;
        query = query.substr(amp + 1);
    }
}
