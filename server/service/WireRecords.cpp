/*
 * Copies store records into the objects sent to clients, turning millisecond times into DateTime
 * values. The tournament overload uses the user overload for its owner and DeepLink for its join
 * link, and leaves the secret out unless the caller asks for it.
 */
#include "server/service/WireRecords.h"

namespace Montaro::Server::WireRecords
{
Montaro::Models::DTO::UserProfile ToWire(const UserRecord& user)
{
    Montaro::Models::DTO::UserProfile out;
    out.Id = user.Id;
    out.Username = user.Username;
    out.created = Runtime::DateTime::FromUnixMilliseconds(user.CreatedMs);
    out.Avatar = user.Avatar;
    return out;
}

std::string DeepLink(const std::string& base, const std::string& secret)
{
    // Joins with "&" when the base already has a query: "base" gives "base?tournamentPwd=ABC", and
    // "base?x=1" gives "base?x=1&tournamentPwd=ABC".
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "tournamentPwd=" + secret;
}

Montaro::Models::DTO::Tournament ToWire(const TournamentRecord& t, bool showSecret,
                                        const std::string& deepLinkBase)
{
    Montaro::Models::DTO::Tournament out;
    out.Id = t.Id;
    out.Name = t.Name;
    out.From = Runtime::DateTime::FromUnixMilliseconds(t.FromMs);
    out.To = Runtime::DateTime::FromUnixMilliseconds(t.ToMs);
    out.RaceCount = t.RaceCount;
    // A tournament without an owner leaves this field at its default.
    if (t.Owner)
        out.Owner = ToWire(*t.Owner);
    out.TrackId = t.TrackId;
    // The link contains the secret, so both fields are filled under the same condition; setting
    // the link outside it would reveal the secret.
    if (showSecret && !t.Secret.empty())
    {
        out.Pwd = t.Secret;
        out.DeepLink = DeepLink(deepLinkBase, t.Secret);
    }
    out.IsPublic = t.IsPublic;
    out.LapCount = t.LapCount;
    return out;
}
} // namespace Montaro::Server::WireRecords
